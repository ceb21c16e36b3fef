#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/console.h"

namespace QEL {

inline void LogDoubleRelease() {
    engine::Console::Error("Internal error. Trying to destroy object that is already released to pool.");
}

/// Lends out objects that it owns; the one returned last is lent first. It never shrinks. Main thread only.
template <class T>
class ObjectPool {
public:
    using Action = void (*)(T&);

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(actionOnGet), m_ActionOnRelease(actionOnRelease) {}

    T& Get() {
        if (m_Stack.empty()) m_Stack.push_back(&m_slots.emplace_back());
        Slot& slot = *m_Stack.back();
        m_Stack.pop_back();
        slot.isLent = true;
        if (m_ActionOnGet) m_ActionOnGet(slot);
        return slot;
    }

    /// Takes back an answer of `Get`. One that is back already is logged and left alone.
    void Release(T& object) {
        Slot& slot = static_cast<Slot&>(object);
        if (!slot.isLent) return LogDoubleRelease();
        slot.isLent = false;
        if (m_ActionOnRelease) m_ActionOnRelease(slot);
        m_Stack.push_back(&slot);
    }

    size_t countAll() const { return m_slots.size(); }
    size_t countInactive() const { return m_Stack.size(); }
    size_t countActive() const { return countAll() - countInactive(); }

private:
    struct Slot final : T {
        bool isLent = false;
    };

    std::deque<Slot> m_slots;
    std::vector<Slot*> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

/// The one pool of a class. Objects come back out as they went in.
template <class T>
class PoolData {
public:
    static T& Get() { return s_pool.Get(); }
    static void Free(T& object) { s_pool.Release(object); }
    /// Frees them all, in order and each after `action` has tidied it up, and empties the list.
    static void FreeList(std::vector<T*>& list, void (*action)(T&)) {
        for (T* object : list) {
            action(*object);
            Free(*object);
        }
        list.clear();
    }

private:
    static inline ObjectPool<T> s_pool;
};

/// Empty lists that keep their capacity.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static List& Get() { return s_ListPool.Get(); }
    static void Release(List& list) { s_ListPool.Release(list); }

private:
    static inline ObjectPool<List> s_ListPool{nullptr, [](List& list) { list.clear(); }};
};

/// Borrows a `T` from `PoolData` until the end of the scope, when `free` tidies it up.
template <class T>
class PD {
public:
    explicit PD(void (*free)(T&)) : m_free(free) {}
    PD(const PD&) = delete;
    PD& operator=(const PD&) = delete;
    ~PD() {
        m_free(value);
        PoolData<T>::Free(value);
    }

    T& value = PoolData<T>::Get();

private:
    void (*m_free)(T&);
};

namespace Pool {

/// Makes handles that all tidy up alike.
template <class T>
struct Factory {
    PD<T> create() const { return PD<T>(free); }

    void (*free)(T&);
};

/// An empty string to build a text in.
inline PD<std::string> GetSB() {
    constexpr Factory<std::string> kTexts{[](std::string& text) { text.clear(); }};
    return kTexts.create();
}

}  // namespace Pool
}  // namespace QEL
