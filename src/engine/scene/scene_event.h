#pragma once

#include <string>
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
        for (const EventBinding& binding : m_bindings) {
            if (binding.target)
                binding.target->SendNotice(binding.method, Value::Of<std::decay_t<Args>>(args)...);
        }
        m_listeners(args...);
    }

    std::vector<EventBinding>& Stored() { return m_bindings; }

private:
    std::vector<EventBinding> m_bindings;
    Multicast<Args...> m_listeners;
};

}  // namespace engine
