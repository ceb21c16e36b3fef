#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"

namespace engine {

/// A method of one of an object's components, as a file names it.
struct EventBinding {
    static void Describe(TypeBuilder<EventBinding>& type);

    Ref<SceneObject> target;
    std::string method;
};

/// An event with one argument or none, whose listeners come from the file and from code. It is listed with
/// `Field` like any other member; a copy of its component takes over the file's listeners only.
template <class... Args>
requires(sizeof...(Args) <= 1) class SceneEvent {
public:
    void AddListener(Delegate<void(Args...)> listener) { m_listeners.Add(std::move(listener)); }
    void RemoveListener(const Delegate<void(Args...)>& listener) { m_listeners.Remove(listener); }
    /// Those from the file stay.
    void RemoveAllListeners() { m_listeners.Clear(); }

    /// Calls the file's listeners, then the others.
    void Invoke(Args... args) const {
        if (!m_bindings.empty()) NotifyBindings(args...);
        m_listeners(args...);
    }

    std::vector<EventBinding>& Stored() { return m_bindings; }

private:
    /// An argument such as a vector is boxed on the heap, and a drag raises its event in every frame. So the
    /// box is kept for the next call, and taken out meanwhile in case a listener raises the event again.
    void NotifyBindings(Args... args) const {
        Value argument = std::exchange(m_spareArgument, {});
        (Refill<std::decay_t<Args>>(argument, args), ...);
        for (const EventBinding& binding : m_bindings) {
            if (binding.target) binding.target->SendNotice(binding.method, argument);
        }
        m_spareArgument = std::move(argument);
    }

    template <class T>
    static void Refill(Value& value, const T& content) {
        if (const T* held = value.TryGet<T>()) {
            *const_cast<T*>(held) = content;
        } else {
            value = Value::Of(content);
        }
    }

    std::vector<EventBinding> m_bindings;
    mutable Value m_spareArgument;
    Multicast<Args...> m_listeners;
};

}  // namespace engine
