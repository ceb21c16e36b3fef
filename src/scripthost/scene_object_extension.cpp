/*
 * Forwards each request to a binder component on the scene object: script components go to its
 * `BehaviourBinder` and views to its `ViewBinder`. The binders hold the lists, and nothing is kept
 * here. Adding creates the binder on first use, while removing and getting look it up and accept
 * that there may be none.
 */
#include "scripthost/scene_object_extension.h"

using engine::SceneObject;
using engine::TypeInfo;
using Entity = SceneObjectExtension::Entity;
using View = SceneObjectExtension::View;

Entity SceneObjectExtension::AddHotFixComponent(SceneObject& object, const Entity& entity) {
    auto& binder = object.GetOrAddComponent<BehaviourBinder>();
    // Set before the hand-over, so the entity already has its transform when the binder receives
    // it. A null entity skips this step but is still passed on.
    if (entity) entity->transform = object.GetTransform();
    return binder.AddHotFixComponent(entity);
}

void SceneObjectExtension::RemoveHotFixComponent(const SceneObject& object, const Entity& entity) {
    if (auto* binder = object.FindComponent<BehaviourBinder>()) binder->RemoveHotFixComponent(entity);
}

Entity SceneObjectExtension::GetHotFixComponent(const SceneObject& object, const TypeInfo& type) {
    const auto* binder = object.FindComponent<BehaviourBinder>();
    return binder ? binder->GetHotFixComponent(type) : nullptr;
}

std::vector<Entity> SceneObjectExtension::GetHotFixComponentInChildren(const SceneObject& object,
                                                                       const TypeInfo& type) {
    std::vector<Entity> found;
    // A binder without a match still contributes its null, so callers must test each element:
    // three binders of which one matches give three elements, two of them null.
    for (const auto& binder : object.GetComponentsInChildren<BehaviourBinder>())
        found.push_back(binder->GetHotFixComponent(type));
    return found;
}

View SceneObjectExtension::AddHotFixViewComponent(SceneObject& object, const View& view) {
    return object.GetOrAddComponent<ViewBinder>().AddHotFixViewComponent(view);
}

void SceneObjectExtension::RemoveHotFixViewComponent(const SceneObject& object, const View& view) {
    if (auto* binder = object.FindComponent<ViewBinder>()) binder->RemoveHotFixViewComponent(view);
}

View SceneObjectExtension::GetHotFixViewComponent(const SceneObject& object, const TypeInfo& type) {
    const auto* binder = object.FindComponent<ViewBinder>();
    return binder ? binder->GetHotFixViewComponent(type) : nullptr;
}

void SceneObjectExtension::DestroyChildren(const SceneObject& object) {
    // Only direct children are visited, and the object itself stays.
    for (const engine::Transform* child : object.GetTransform().Children()) engine::Destroy(child->Owner());
}
