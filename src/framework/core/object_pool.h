#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/value.h"

namespace Zol {

/// One slot of an `ObjectPool`.
template <class T>
struct ObjectPoolContainer {
    T Item;
    bool Used = false;
};

/// Hands out objects in turn and makes more when all are out. `T` is a handle that tests false when it has no
/// object; such slots are dropped. Taking and returning allocate nothing. Main thread only.
template <class T>
class ObjectPool {
public:
    using Container = ObjectPoolContainer<T>;

    ObjectPool(std::function<T()> factoryFunc, int initialSize) : m_factoryFunc(std::move(factoryFunc)) {
        Warm(initialSize);
    }

    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i) m_list.push_back({m_factoryFunc()});
    }

    T GetItem() {
        for (size_t examined = 0; examined < m_list.size(); ++examined) {
            if (++m_lastIndex >= m_list.size()) m_lastIndex = 0;
            Container& slot = m_list[m_lastIndex];
            if (!slot.Used && slot.Item) return HandOut(slot);
        }
        std::erase_if(m_list, [](const Container& slot) { return !slot.Item; });
        std::erase_if(m_handedOut, [](const T& item) { return !item; });
        Warm(1);
        return HandOut(m_list.back());
    }

    /// Only warns about an item that is not out.
    void ReleaseItem(const T& item) {
        const auto out = std::find(m_handedOut.begin(), m_handedOut.end(), item);
        if (out == m_handedOut.end()) {
            return engine::Console::Warning("This object pool does not contain the item provided: " +
                                            engine::Value::Of(item).ToString());
        }
        for (Container& slot : m_list) {
            if (slot.Item == item) slot.Used = false;
        }
        m_handedOut.erase(out);
    }

    /// Forgets the items that are out; their slots stay in use.
    void Clear() { m_handedOut.clear(); }

    int Count() const { return static_cast<int>(m_list.size()); }
    int CountUsedItems() const { return static_cast<int>(m_handedOut.size()); }
    std::vector<Container>& GetObjPoolContainerList() { return m_list; }

private:
    T HandOut(Container& slot) {
        slot.Used = true;
        return m_handedOut.emplace_back(slot.Item);
    }

    std::function<T()> m_factoryFunc;
    std::vector<Container> m_list;
    std::vector<T> m_handedOut;
    size_t m_lastIndex = 0;
};

}  // namespace Zol
