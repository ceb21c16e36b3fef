#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/transform.h"

namespace engine {

class Component;
class Scene;

/// A named thing in a scene: a transform and the components that give it behaviour. The world owns it;
/// everyone else keeps a `Ref`. Its memory outlasts the frame of its destruction, so a notice may destroy
/// anything, its own object included, and go on.
class SceneObject final : public Object {
public:
    /// For the world and for templates; game code calls `Create` or `Instantiate`.
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    /// A new, active, empty object below `parent`, or else at the root of the active scene.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    /// The first active object of that name in the loaded scenes.
    static Ref<SceneObject> Find(std::string_view name);
    static Ref<SceneObject> FindWithTag(std::string_view tag);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from its root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    /// Throws `ArgumentError` outside 0..31.
    void SetLayer(int layer);

    Transform& GetTransform() const { return m_transform; }
    /// Null for an object of a template, and after destruction.
    Scene* GetScene() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_active; }
    void SetActive(bool active);
    /// Grows each time the object stops being active, however briefly.
    uint32_t Deactivations() const { return m_deactivations; }
    bool IsBeingDestroyed() const { return m_dying; }
    /// Moves the object's root out of its scene, so that it outlives scene loads.
    void KeepAcrossScenes();

    /// The component wakes at once if the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    /// In the order they were added. Holds until one is added or destroyed.
    std::span<const std::unique_ptr<Component>> Components() const { return m_components; }

    /// The first component that is a `T`, which may be any interface; null without one.
    template <class T>
    T* FindComponent() const {
        for (const auto& component : m_components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    Ref<T> GetComponent() const {
        return FindComponent<T>();
    }

    template <class T>
    T& GetOrAddComponent() {
        T* found = FindComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    /// The nearest on this object or above it, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        if (T* found = FindComponent<T>()) return found;
        return m_transform.Parent() ? m_transform.Parent()->Owner().GetComponentInParent<T>() : nullptr;
    }

    /// The first on this object or below it, depth first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (T* found = FindComponent<T>()) return found;
        for (const Transform* child : m_transform.Children()) {
            if (!includeInactive && !child->Owner().ActiveSelf()) continue;
            if (Ref<T> found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        AppendComponents(found);
        return found;
    }

    /// All on this object and below it, depth first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        AppendComponentsInChildren(found, includeInactive);
        return found;
    }

    /// Calls the method `name` on each woken component that lists one, and answers whether any did. A failure
    /// is logged and the others are still called.
    bool SendNotice(std::string_view name, const Value& argument = {});
    /// The same for this object and its active descendants.
    bool BroadcastNotice(std::string_view name, const Value& argument = {});

private:
    friend class Lifecycle;

    template <class T>
    void AppendComponents(std::vector<Ref<T>>& found) const {
        for (const auto& component : m_components) {
            if (T* typed = dynamic_cast<T*>(component.get())) found.emplace_back(typed);
        }
    }

    template <class T>
    void AppendComponentsInChildren(std::vector<Ref<T>>& found, bool includeInactive) const {
        AppendComponents(found);
        for (const Transform* child : m_transform.Children()) {
            const SceneObject& object = child->Owner();
            if (includeInactive || object.ActiveSelf())
                object.AppendComponentsInChildren(found, includeInactive);
        }
    }

    mutable Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_name;
    std::string m_tag;
    Scene* m_scene = nullptr;  ///< Set on roots only.
    size_t m_worldIndex = 0;
    uint32_t m_deactivations = 0;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_active = false;
    bool m_dying = false;
};

/// Destroys the object and all below it at the end of the frame.
void Destroy(const Ref<SceneObject>& object);
/// The same after `delay` seconds of game time.
void Destroy(const Ref<SceneObject>& object, float delay);
/// Sends the last notices now, after which every handle to the object tests false.
void DestroyNow(const Ref<SceneObject>& object);

}  // namespace engine
