#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

class ViewBinder;

/// Base of script views: the logic of a window, or of a part of one.
class GameView {
public:
    GameView() = default;
    explicit GameView(engine::SceneObject& object) { UseBinderOf(object); }
    virtual ~GameView() = default;

    /// The object at `path` below `root`. A miss is logged.
    static engine::Ref<engine::SceneObject> FindObject(const engine::Transform& root, std::string_view path);

    /// That object's component, if it has one.
    template <class T>
    static engine::Ref<T> FindUI(const engine::Transform& root, std::string_view path) {
        const engine::Ref<engine::SceneObject> found = FindObject(root, path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// Sets `vb` to the object's binder, which is added when missing.
    void UseBinderOf(engine::SceneObject& object);

    virtual void BindUI() {}
    virtual void BindSingleUI(const engine::Ref<engine::SceneObject>& /*object*/) {}
    virtual void OnBegin() {}
    /// Ends in the name of its type, by which its binder finds it.
    virtual std::string ToString() const { return "GameView"; }

    engine::Ref<ViewBinder> vb;
    engine::Ref<engine::SceneObject> sceneObject;  ///< Set by the script, and cleared by its binder's end.
};
