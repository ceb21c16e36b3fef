#pragma once

#include "engine/scene/scene_object.h"

/// Small operations on scene objects and their transforms.
class SceneObjectExtention {
public:
    template <class T>
    static T& AddMissingComponent(engine::SceneObject& go) {
        return go.GetOrAddComponent<T>();
    }

    /// Sends no notices for a state that does not change, and passes over a missing object.
    static void CustomSetActive(const engine::Ref<engine::SceneObject>& go, bool value) {
        if (go && go->ActiveSelf() != value) go->SetActive(value);
    }

    /// With `reset` the local pose becomes the identity; else with `copy` it carries over to the new parent;
    /// else the world pose is kept.
    static void CustomSetParent(engine::Transform& trans, engine::Transform* parent, bool reset, bool copy);
    static void SetLayer(engine::SceneObject& go, int layerNumber, bool isRecursively);
};
