/*
 * Lets objects be made, found, switched, messaged and destroyed. The work on the hierarchy is
 * handed to Lifecycle, while these methods decide whether it applies. That often depends on the
 * scene: an object outside any scene changes its active flag without a refresh, and requests to
 * destroy it do nothing. The scene is read from the root alone; an object below it asks its
 * parent.
 */
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// Searches depth first, each object before its children. An inactive object is skipped with
// everything below it.
template <class Test>
SceneObject* FindActive(std::span<Transform* const> transforms, const Test& test) {
    for (const Transform* transform : transforms) {
        SceneObject& object = transform->Owner();
        if (!object.ActiveInHierarchy()) continue;
        if (test(object)) return &object;
        if (SceneObject* below = FindActive(transform->Children(), test)) return below;
    }
    return nullptr;
}

template <class Test>
SceneObject* FindInScenes(const Test& test) {
    // The kept scene is searched first, then the active one, then the additive ones, and the first
    // match in that order wins.
    for (const auto& scene : SceneManager::Current().Scenes()) {
        if (SceneObject* found = FindActive(scene->Roots(), test)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    Lifecycle& lifecycle = Lifecycle::Current();
    // Adopt comes first, as it takes ownership; Enter then hangs the object in its place and wakes
    // it.
    SceneObject& object = lifecycle.Adopt(std::make_unique<SceneObject>(std::move(name)));
    lifecycle.Enter(object, parent);
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    return FindInScenes([name](const SceneObject& object) { return object.Name() == name; });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return FindInScenes([tag](const SceneObject& object) { return object.Tag() == tag; });
}

std::string SceneObject::Path() const {
    // An object C below B, itself below the root A, gives A/B/C.
    return m_transform.Parent() ? m_transform.Parent()->Owner().Path() + "/" + m_name : m_name;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw ArgumentError(fmt::format("There is no layer {}", layer));
    m_layer = layer;
}

Scene* SceneObject::GetScene() const {
    return m_transform.Parent() ? m_transform.Parent()->Owner().GetScene() : m_scene;
}

void SceneObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    m_activeSelf = active;
    if (GetScene()) Lifecycle::Current().Refresh(*this);
}

void SceneObject::KeepAcrossScenes() {
    // The request climbs to the root, so the whole hierarchy moves and not just this object.
    if (m_transform.Parent()) return m_transform.Parent()->Owner().KeepAcrossScenes();
    if (m_scene && !m_dying) Lifecycle::MoveToScene(*this, SceneManager::Current().KeptScene());
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = Lifecycle::Attach(*this, std::move(component));
    // In an inactive object the new component is attached but gets no notices from here.
    if (m_active) Lifecycle::Current().Sync(added);
    return added;
}

bool SceneObject::SendNotice(std::string_view name, const Value& argument) {
    return Lifecycle::Current().SendNamed(*this, Lifecycle::Reach::Object, name, argument);
}

bool SceneObject::BroadcastNotice(std::string_view name, const Value& argument) {
    return Lifecycle::Current().SendNamed(*this, Lifecycle::Reach::ActiveTree, name, argument);
}

void Destroy(const Ref<SceneObject>& object) {
    Destroy(object, 0);
}

void Destroy(const Ref<SceneObject>& object, float delay) {
    if (object && object->GetScene()) Lifecycle::Current().DestroyLater(object, delay);
}

void DestroyNow(const Ref<SceneObject>& object) {
    // The object is destroyed at once, but its memory stays until FinishDestruction frees it.
    if (object && object->GetScene()) Lifecycle::Current().DestroyNow(*object);
}

}  // namespace engine
