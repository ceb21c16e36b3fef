#pragma once

#include <vector>

#include "scripthost/view_binder.h"

/// Attaches, finds and removes the script components and views of scene objects. Attaching adds the binder
/// that it needs; the other operations do nothing, or find nothing, without one.
class SceneObjectExtension {
public:
    using Entity = BehaviourBinder::Entity;
    using View = ViewBinder::View;

    static Entity AddHotFixComponent(engine::SceneObject& object, const Entity& entity);
    static void RemoveHotFixComponent(const engine::SceneObject& object, const Entity& entity);
    static Entity GetHotFixComponent(const engine::SceneObject& object, const engine::TypeInfo& type);
    /// One answer, possibly none, for each binder on the object and on its active descendants.
    static std::vector<Entity> GetHotFixComponentInChildren(const engine::SceneObject& object,
                                                            const engine::TypeInfo& type);

    static View AddHotFixViewComponent(engine::SceneObject& object, const View& view);
    static void RemoveHotFixViewComponent(const engine::SceneObject& object, const View& view);
    static View GetHotFixViewComponent(const engine::SceneObject& object, const engine::TypeInfo& type);

    static void DestroyChildren(const engine::SceneObject& object);
};
