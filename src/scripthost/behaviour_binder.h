#pragma once

#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "scripthost/component_like_entity.h"

namespace engine {
class TypeInfo;
}

/// Carries script behaviour on a scene object: it turns the engine's notices into calls of its callbacks and
/// of its script components. Those are kept until they are removed or the binder is destroyed.
class BehaviourBinder : public engine::Component, public engine::VisibilityListener {
public:
    using Entity = std::shared_ptr<ComponentLikeEntity>;
    using Callback = engine::Delegate<void()>;

    /// Lists the entity, then activates and begins it. Throws `ArgumentError` for none.
    Entity AddHotFixComponent(Entity entity);
    /// Tells a listed entity that it is removed.
    void RemoveHotFixComponent(const Entity& entity);
    /// The first entity whose text form ends in the type's name.
    Entity GetHotFixComponent(const engine::TypeInfo& type) const;

    virtual void OnBegin() { startCallback(); }
    // Each runs its callback, then the entities that ask for updates. One attached meanwhile is visited too;
    // removing one may make the next miss its turn.
    virtual void OnFrame() { Walk(updateCallback, &ComponentLikeEntity::OnFrame); }
    virtual void OnPhysicsStep() { Walk(fixedUpdateCallback, &ComponentLikeEntity::OnPhysicsStep); }
    virtual void OnLateFrame() { Walk(lateUpdateCallback, &ComponentLikeEntity::OnLateFrame); }
    /// Drops the entities without telling them.
    virtual void OnRemoved() { std::vector<Entity>().swap(m_hotfixComps); }
    virtual void OnShown() {}
    virtual void OnHidden() {}

    Callback startCallback;
    Callback updateCallback;
    Callback fixedUpdateCallback;
    Callback lateUpdateCallback;

private:
    void WhenStarted() override { OnBegin(); }
    void EveryFrame() override { OnFrame(); }
    void EveryPhysicsStep() override { OnPhysicsStep(); }
    void AfterFrame() override { OnLateFrame(); }
    void WhenDestroyed() override { OnRemoved(); }
    void WhenVisibilityChanged(bool visible) override { visible ? OnShown() : OnHidden(); }

    void Walk(const Callback& callback, void (ComponentLikeEntity::*operation)());

    std::vector<Entity> m_hotfixComps;
};
