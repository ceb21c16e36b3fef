/*
 * Holds the parts of a component that reach beyond itself: switching it on and off, finding its
 * registered type, calling a method by name, and asking for destruction. The sending and the
 * changes of state are left to the current Lifecycle; Notices gives the physics and the
 * application a way to the private notices.
 */
#include "engine/scene/component.h"

#include "engine/scene/component_type.h"
#include "engine/scene/lifecycle.h"

namespace engine {
namespace {

template <class Notice>
void SendToEnabled(SceneObject& object, const Notice& notice) {
    Lifecycle::Current().Send(object, Lifecycle::Reach::Object, [&](Component& component) {
        // Tested for each component as its turn comes, since an earlier notice may have switched
        // it off.
        if (component.IsActiveAndEnabled()) notice(component);
    });
}

}  // namespace

void Component::Describe(TypeBuilder<Component>& type) {
    type.Field("enabled", &Component::m_enabled);
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Before waking, only the flag is stored; Sync takes it into account once the object becomes
    // active.
    if (HasWoken()) Lifecycle::Current().Sync(*this);
}

const ComponentType* Component::Type() const {
    // Looks up the dynamic type. A null result is not kept, so a type registered later is still
    // found.
    if (!m_type) m_type = FindComponentType(typeid(*this));
    return m_type;
}

bool Component::Receive(std::string_view name, const Value& argument) {
    const MethodInfo* method = Type() ? Type()->info.FindMethod(name) : nullptr;
    // The cast gives the address of the whole derived object, which can differ from this under
    // multiple inheritance.
    if (method) method->call(dynamic_cast<void*>(this), argument);
    return method != nullptr;
}

void Destroy(const Ref<Component>& component) {
    if (component && component->Owner().GetScene()) Lifecycle::Current().DestroyLater(component, 0);
}

void DestroyNow(const Ref<Component>& component) {
    if (component && component->Owner().GetScene()) Lifecycle::Current().DestroyNow(*component);
}

void Notices::TriggerEntered(SceneObject& object, Collider& other) {
    SendToEnabled(object, [&](Component& component) { component.WhenTriggerEntered(other); });
}

void Notices::InTrigger(SceneObject& object, Collider& other) {
    if (!HearsInTrigger(object)) return;
    SendToEnabled(object, [&](Component& component) { component.WhileInTrigger(other); });
}

void Notices::TriggerLeft(SceneObject& object, Collider& other) {
    SendToEnabled(object, [&](Component& component) { component.WhenTriggerLeft(other); });
}

bool Notices::HearsInTrigger(const SceneObject& object) {
    // The bit is set only when the base WhileInTrigger runs, so a live component counts as a
    // listener until its first call.
    return std::ranges::any_of(object.Components(), [](const auto& component) {
        return component->m_live && !component->Declines(Component::kInTrigger);
    });
}

void Notices::FocusChanged(bool focused) {
    Lifecycle::Current().SendToAll([=](Component& component) { component.WhenFocusChanged(focused); });
}

void Notices::PauseChanged(bool paused) {
    Lifecycle::Current().SendToAll([=](Component& component) { component.WhenPauseChanged(paused); });
}

void Notices::Quitting() {
    Lifecycle::Current().SendToAll([](Component& component) { component.WhenQuitting(); });
}

}  // namespace engine
