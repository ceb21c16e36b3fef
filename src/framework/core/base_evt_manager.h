#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/value.h"

namespace Zol {

using EvtCallback = engine::Delegate<void()>;
using ObjEvtCallback = engine::Delegate<void(const engine::Value&)>;

/// Lists of callbacks by event id.
template <class... Args>
class EventTable {
public:
    using Callback = engine::Delegate<void(Args...)>;

    bool Add(std::string_view id, Callback callback) {
        m_lists[std::string(id)].Add(std::move(callback));
        return true;
    }

    /// Answers whether the id had any callbacks, not whether this was one of them.
    bool Remove(std::string_view id, const Callback& callback) {
        const auto found = m_lists.find(id);
        if (found == m_lists.end() || found->second.IsEmpty()) return false;
        found->second.Remove(callback);
        if (found->second.IsEmpty()) m_lists.erase(found);
        return true;
    }

    bool Trigger(std::string_view id, Args... args) {
        const auto found = m_lists.find(id);
        if (found == m_lists.end()) return false;
        if (found->second.IsEmpty()) {
            m_lists.erase(found);
            return false;
        }
        found->second(args...);
        return true;
    }

    bool Clear(std::string_view id) { return m_lists.erase(std::string(id)) > 0; }

private:
    std::map<std::string, engine::Multicast<Args...>, std::less<>> m_lists;
};

/// An event bus; each `T` is one of its own. Callbacks without argument and with one are kept apart, and
/// publishing reaches only its own kind: at once, in the order they subscribed, those subscribed when it
/// begins. One that throws ends it. Publishing answers whether there were any. Main thread only.
template <class T>
class BaseEvtManager {
public:
    static bool AddEventCallback(std::string_view id, EvtCallback callback) {
        return s_eventList.Add(id, std::move(callback));
    }
    static bool AddEventCallback(std::string_view id, ObjEvtCallback callback) {
        return s_objEventList.Add(id, std::move(callback));
    }
    static bool RemoveEvent(std::string_view id, const EvtCallback& callback) {
        return s_eventList.Remove(id, callback);
    }
    static bool RemoveEvent(std::string_view id, const ObjEvtCallback& callback) {
        return s_objEventList.Remove(id, callback);
    }
    static bool TriggerEvent(std::string_view id) { return s_eventList.Trigger(id); }
    static bool TriggerEvent(std::string_view id, const engine::Value& arg) {
        return s_objEventList.Trigger(id, arg);
    }
    /// Drops the id's callbacks without argument.
    static bool ClearEventCallback(std::string_view id) { return s_eventList.Clear(id); }

protected:
    // The bus's tables, which a class built on it may reach whole.
    static inline EventTable<> s_eventList;
    static inline EventTable<const engine::Value&> s_objEventList;
};

}  // namespace Zol
