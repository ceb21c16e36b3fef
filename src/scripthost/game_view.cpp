/*
 * Finds scene objects by path, answering null on a miss, and ties a view to the one binder of its
 * scene object.
 */
#include "scripthost/game_view.h"

#include "framework/core/log.h"
#include "scripthost/view_binder.h"

engine::Ref<engine::SceneObject> GameView::FindObject(const engine::Transform& root, std::string_view path) {
    if (const engine::Ref<engine::Transform> found = root.Find(path)) return found->Owner();
    Log::Info("can't not find " + std::string(path));
    return nullptr;
}

void GameView::UseBinderOf(engine::SceneObject& object) {
    vb = object.GetOrAddComponent<ViewBinder>();
}
