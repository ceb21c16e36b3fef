#pragma once

#include <array>
#include <string_view>

#include "engine/core/resource.h"
#include "engine/core/type_builder.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Collider;
class Template;
struct ComponentType;

/// A piece of an object's behaviour. A type lists what files may set in a static `Describe`, is registered
/// with `RegisterComponent`, and overrides the notices it needs; one that it leaves alone costs nothing per
/// frame. A notice that throws is logged and the frame goes on.
///
/// Templates hold components that never wake, so constructors and destructors must leave the world alone.
class Component : public Object {
public:
    static void Describe(TypeBuilder<Component>& type);

    SceneObject& Owner() const { return *m_owner; }
    Transform& GetTransform() const { return m_owner->GetTransform(); }

    template <class T>
    Ref<T> GetComponent() const {
        return m_owner->GetComponent<T>();
    }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// True from `WhenEnabled` until `WhenDisabled`.
    bool IsActiveAndEnabled() const { return m_live; }
    /// True from the beginning of `WhenAwake` on.
    bool HasWoken() const { return m_stage != Stage::Asleep; }

    /// Null for a type that is not registered.
    const ComponentType* Type() const;
    /// Calls the method that `Describe` lists under `name`, and answers whether there is one.
    virtual bool Receive(std::string_view name, const Value& argument);

private:
    friend class Lifecycle;
    friend class Notices;

    enum class Stage : uint8_t { Asleep, Waking, Awake, Started, Destroyed };
    enum Repeated : uint8_t {
        kPhysicsStep,
        kFrame,
        kAfterFrame,
        kAfterRendering,
        kTickCount,
        kInTrigger = kTickCount
    };

    /// Once, when the object first becomes active, even if the component is switched off.
    virtual void WhenAwake() {}
    virtual void WhenEnabled() {}
    /// Once, before the first of the repeated notices, when everything loaded with it has woken.
    virtual void WhenStarted() {}
    virtual void WhenDisabled() {}
    /// Only if it has woken. Whatever is destroyed together with it can still be followed.
    virtual void WhenDestroyed() {}

    // While active and enabled. The first call of a base version is also its last.
    virtual void EveryPhysicsStep() { Decline(kPhysicsStep); }
    virtual void EveryFrame() { Decline(kFrame); }
    virtual void AfterFrame() { Decline(kAfterFrame); }
    virtual void AfterRendering() { Decline(kAfterRendering); }
    virtual void WhileInTrigger(Collider& /*other*/) { Decline(kInTrigger); }
    virtual void WhenTriggerEntered(Collider& /*other*/) {}
    virtual void WhenTriggerLeft(Collider& /*other*/) {}

    // Once it has woken.
    /// The object, or one above it, has got another parent.
    virtual void WhenParentChanged() {}
    /// A child came, left or changed its place among the others.
    virtual void WhenChildrenChanged() {}
    virtual void WhenFocusChanged(bool /*focused*/) {}
    virtual void WhenPauseChanged(bool /*paused*/) {}
    virtual void WhenQuitting() {}

    void Decline(Repeated notice) { m_declined |= static_cast<uint8_t>(1 << notice); }
    bool Declines(Repeated notice) const { return (m_declined >> notice & 1) != 0; }

    SceneObject* m_owner = nullptr;
    mutable const ComponentType* m_type = nullptr;
    std::array<int32_t, kTickCount> m_tickIndex{-1, -1, -1, -1};
    Stage m_stage = Stage::Asleep;
    uint8_t m_declined = 0;
    bool m_enabled = true;
    bool m_live = false;
};

/// Destroys the component, but not its object, at the end of the frame.
void Destroy(const Ref<Component>& component);
/// Sends the last notices now, after which every handle to the component tests false.
void DestroyNow(const Ref<Component>& component);

/// The way by which the physics and the application send their notices.
class Notices {
public:
    static void TriggerEntered(SceneObject& object, Collider& other);
    static void InTrigger(SceneObject& object, Collider& other);
    static void TriggerLeft(SceneObject& object, Collider& other);
    /// False once it is known that no component of the object overrides `WhileInTrigger`.
    static bool HearsInTrigger(const SceneObject& object);

    // To every active object.
    static void FocusChanged(bool focused);
    static void PauseChanged(bool paused);
    static void Quitting();
};

}  // namespace engine
