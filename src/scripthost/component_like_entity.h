#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Transform;
}

/// What a script component can be told.
class IComponentLike {
public:
    virtual ~IComponentLike() = default;

    virtual void OnBegin() = 0;
    virtual void OnFrame() = 0;
    virtual void OnActivated() = 0;
    virtual void OnDeactivated() = 0;
    virtual void OnLateFrame() = 0;
    virtual void OnPhysicsStep() = 0;
    virtual void OnRemoved() = 0;
};

/// Base of script components: plain objects that a `BehaviourBinder` hands the engine's notices to.
class ComponentLikeEntity : public IComponentLike {
public:
    void OnActivated() override {}
    void OnFrame() override {}
    void OnDeactivated() override {}
    void OnLateFrame() override {}
    void OnPhysicsStep() override {}

    /// Ends in the name of its type, by which its binder finds it.
    virtual std::string ToString() const = 0;

    bool enable = true;       ///< For scripts; the host does not act on it.
    bool needUpdate = false;  ///< Whether it gets the repeated calls.
    engine::Ref<engine::Transform> transform;
};
