#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

/// A map from text to `V` that keeps the order in which its entries were added.
template <class V>
class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) Add(entry.first, entry.second);
    }

    /// Throws `ArgumentError` for a key that is there already.
    void Add(std::string key, V value) {
        if (!m_places.try_emplace(key, m_entries.size()).second) {
            throw engine::ArgumentError("The key \"" + key + "\" has already been added");
        }
        m_entries.emplace_back(std::move(key), std::move(value));
    }

    /// The value under `key`, or null.
    const V* Find(std::string_view key) const {
        const auto found = m_places.find(key);
        return found == m_places.end() ? nullptr : &m_entries[found->second].second;
    }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> m_entries;
    std::map<std::string, size_t, std::less<>> m_places;
};

using TextMap = OrderedMap<std::string>;
