#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

/// What a system looks after, in the order of joining. Members may join and leave during `ForEach`.
template <class T>
class Roster {
public:
    void Add(T& member) { m_members.push_back(&member); }

    void Remove(T& member) {
        const auto found = std::find(m_members.begin(), m_members.end(), &member);
        if (found == m_members.end()) return;
        if (static_cast<size_t>(found - m_members.begin()) < m_next) --m_next;
        m_members.erase(found);
    }

    /// Holds until a member joins or leaves.
    std::span<T* const> Members() const { return m_members; }

    /// Calls must not nest.
    template <class Visit>
    void ForEach(const Visit& visit) {
        for (m_next = 0; m_next < m_members.size();) visit(*m_members[m_next++]);
    }

private:
    std::vector<T*> m_members;
    size_t m_next = 0;
};

}  // namespace engine
