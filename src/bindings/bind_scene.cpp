/*
 * Binds the scene model for scripts: objects and their components, creation and destruction,
 * transforms, and scene loading. Most entries point straight at engine members. Lambdas step in
 * where an overload has to be chosen, a reference turned into a pointer, or the current
 * SceneManager looked up. BindScene runs the groups in turn, and they share only the api.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"

using namespace engine;

namespace {

void BindObjects(ScriptApi& api) {
    // Active state has getters only and is changed through SetActive. Whatever follows Statics()
    // is called on the type itself, so instance members must be added before it.
    api.Class<SceneObject>("SceneObject")
        .Property("name", &SceneObject::Name, &SceneObject::SetName)
        .Property("tag", &SceneObject::Tag, &SceneObject::SetTag)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("path", &SceneObject::Path)
        .Property("transform", &SceneObject::GetTransform)
        .Property("scene", &SceneObject::GetScene)
        .Property("activeSelf", &SceneObject::ActiveSelf)
        .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
        .Method("SetActive(active)", &SceneObject::SetActive)
        .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
        .Method("SendNotice(method, argument = null)", &SceneObject::SendNotice)
        .Statics()
        .Function("Create(name, parent = null)", &SceneObject::Create)
        .Function("Find(name)", &SceneObject::Find)
        .Function("FindWithTag(tag)", &SceneObject::FindWithTag);
    api.Class<Component>("Component")
        .Property("sceneObject", &Component::Owner)
        .Property("transform", &Component::GetTransform)
        .Property("enabled", &Component::Enabled, &Component::SetEnabled)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled);
    // Each argument list is a separate C++ type and needs a script name of its own. The first has
    // no argument, the others pass one bool, int or float.
    BindSceneEvent<>(api, "Event");
    BindSceneEvent<bool>(api, "BoolEvent");
    BindSceneEvent<int>(api, "IntEvent");
    BindSceneEvent<float>(api, "FloatEvent");
}

void BindLifetime(ScriptApi& api) {
    // Resource is registered ahead of Template and TextAsset, which name it as their base, as the
    // render classes do.
    api.Class<Resource>("Resource").Property("name", &Resource::Name);
    api.Class<Template, Resource>("Template");
    api.Class<TextAsset, Resource>("TextAsset")
        .Property("text", &TextAsset::Text)
        .Property("bytes", &TextAsset::bytes);
    // Several functions share a name here and differ in their parameters. Both Instantiate forms
    // have the same signature text, so only the type of `original` tells a Template from a
    // SceneObject. Destroy takes an object, an object with a delay, or a component, and the raw
    // pointer from the script is wrapped in a Ref before the engine call.
    api.Namespace("")
        .Function("Instantiate(original, parent = null)",
                  [](const Shared<Template>& original, Transform* parent) {
                      // The call binds tighter than `&`, so this is the address of the object that
                      // Instantiate returns by reference, not of the function.
                      return &Instantiate(original, parent);
                  })
        .Function(
            "Instantiate(original, parent = null)",
            [](const SceneObject& original, Transform* parent) { return &Instantiate(original, parent); })
        .Function("Destroy(sceneObject)", [](SceneObject* object) { Destroy(Ref(object)); })
        .Function("Destroy(sceneObject, delay)",
                  [](SceneObject* object, float delay) { Destroy(Ref(object), delay); })
        .Function("Destroy(component)", [](Component* component) { Destroy(Ref(component)); })
        .Function("DestroyNow(sceneObject)", [](SceneObject* object) { DestroyNow(Ref(object)); });
}

void BindTransform(ScriptApi& api) {
    // World and local placement are bound side by side, and most of it can be assigned.
    // `worldScale` and the three direction vectors have getters only, so scripts resize through
    // `localScale`. `parent` is read-only as well, because reparenting needs the extra choice of
    // `keepWorldPlacement`, which SetParent takes and a plain assignment could not express.
    api.Class<Transform>("Transform")
        .Property("sceneObject", &Transform::Owner)
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("worldScale", &Transform::WorldScale)
        .Property("right", &Transform::Right)
        .Property("up", &Transform::Up)
        .Property("forward", &Transform::Forward)
        .Method("LookAt(point, up = Vec3::up)", &Transform::LookAt)
        .Method("TransformPoint(point)", &Transform::TransformPoint)
        .Method("InverseTransformPoint(point)", &Transform::InverseTransformPoint)
        .Property("parent", &Transform::Parent)
        .Method("SetParent(parent, keepWorldPlacement = true)", &Transform::SetParent)
        .Method("IsChildOf(ancestor)", &Transform::IsChildOf)
        .Property("childCount", &Transform::ChildCount)
        .Method("Child(index)", &Transform::Child)
        .Method("Find(path)", &Transform::Find)
        .Property("siblingIndex", &Transform::SiblingIndex, &Transform::SetSiblingIndex)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling);
}

void BindScenes(ScriptApi& api) {
    using Listener = Delegate<void(Scene&, LoadMode)>;
    // The members are listed by hand, so a new LoadMode stays unknown to scripts until it is added
    // here.
    api.Enum<LoadMode>("LoadMode", {{"Single", LoadMode::Single}, {"Additive", LoadMode::Additive}});
    api.Class<Scene>("Scene").Property("name", &Scene::Name);
    api.Class<SceneLoad>("SceneLoad")
        .Property("progress", &SceneLoad::Progress)
        .Property("isDone", &SceneLoad::IsDone)
        .Method("SetAllowActivation(allow)", &SceneLoad::SetAllowActivation);
    // Current() is called inside each lambda, so a script call reaches the manager that is current
    // at that moment and not the one present when binding ran. Scripts do not get `sceneLoaded`
    // itself, only one function to add a listener and one to remove it.
    api.Namespace("SceneManager")
        .Property("activeScene", [] { return &SceneManager::Current().ActiveScene(); })
        .Function("LoadAsync(name, mode = LoadMode::Single)",
                  [](std::string_view name, LoadMode mode) {
                      return SceneManager::Current().LoadAsync(name, mode);
                  })
        .Function("UnloadAsync(name)",
                  [](std::string_view name) { return SceneManager::Current().UnloadAsync(name); })
        .Function("AddSceneLoaded(listener)",
                  [](const Listener& listener) { SceneManager::Current().sceneLoaded.Add(listener); })
        .Function("RemoveSceneLoaded(listener)",
                  [](const Listener& listener) { SceneManager::Current().sceneLoaded.Remove(listener); });
}

}  // namespace

void BindScene(ScriptApi& api) {
    BindObjects(api);
    BindLifetime(api);
    BindTransform(api);
    BindScenes(api);
}
