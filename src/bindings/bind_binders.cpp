#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "framework/core/ui_root_2d.h"
#include "scripthost/game_view.h"
#include "scripthost/scene_object_extension.h"

using namespace engine;

namespace {

/// Gives `out` the object, its transform or its first component, whichever is of the type that is asked for.
bool WriteComponent(const SceneObject& object, const ScriptOut& out) {
    Transform& transform = object.GetTransform();
    if (out.TryWriteValue(Ref(transform.Owner())) || out.TryWriteValue(Ref(transform))) return true;
    return std::any_of(object.Components().begin(), object.Components().end(),
                       [&](const auto& component) { return out.TryWriteValue(Ref(*component)); });
}

/// What is not found is none.
bool FindUI(const Transform& root, std::string_view path, ScriptOut found) {
    const Ref<SceneObject> object = GameView::FindObject(root, path);
    if (object && WriteComponent(*object, found)) return true;
    found.WriteDefault();
    return false;
}

// Script classes extend the binders by their own names, so the host's binders go by these.
constexpr const char* kHostBehaviourBinder = "Host::BehaviourBinder";
constexpr const char* kHostViewBinder = "Host::ViewBinder";

void BindBehaviourBinder(ScriptApi& api) {
    BindComponent<BehaviourBinder>(api, "BehaviourBinder", kHostBehaviourBinder)
        .Field("startCallback", &BehaviourBinder::startCallback)
        .Field("updateCallback", &BehaviourBinder::updateCallback)
        .Field("fixedUpdateCallback", &BehaviourBinder::fixedUpdateCallback)
        .Field("lateUpdateCallback", &BehaviourBinder::lateUpdateCallback)
        .Method("AddHotFixComponent(entity)", &BehaviourBinder::AddHotFixComponent)
        .Method("RemoveHotFixComponent(entity)", &BehaviourBinder::RemoveHotFixComponent)
        .Method("GetHotFixComponent(type)", &BehaviourBinder::GetHotFixComponent);
}

void BindViewBinder(ScriptApi& api) {
    BindComponent<ViewBinder, BehaviourBinder>(api, "ViewBinder", kHostViewBinder)
        .Field("openAniEndCallback", &ViewBinder::openAniEndCallback)
        .Field("onWinCloseCallback", &ViewBinder::onWinCloseCallback)
        .Field("onWinFocusCallback", &ViewBinder::onWinFocusCallback)
        .Field("onPrewarmCallback", &ViewBinder::onPrewarmCallback)
        .Method("SetSortingArg(layer, hasSortingOrder, sortingOrder)", &ViewBinder::SetSortingArg)
        .Method("OnWinClose", &ViewBinder::OnWinClose)
        .Method("OnWinFocus", &ViewBinder::OnWinFocus)
        .Method("OnWinPrewarm", &ViewBinder::OnWinPrewarm)
        .Method("RunDefaultAni", &ViewBinder::RunDefaultAni)
        .Method("AddHotFixViewComponent(view)", &ViewBinder::AddHotFixViewComponent)
        .Method("RemoveHotFixViewComponent(view)", &ViewBinder::RemoveHotFixViewComponent)
        .Method("GetHotFixViewComponent(type)", &ViewBinder::GetHotFixViewComponent);
    api.Namespace("ViewBinder")
        .Function("Create(bundle, asset)",
                  [](const std::string& bundle, const std::string& asset) {
                      return &ViewBinder::Create(bundle, asset);
                  })
        .Function("Create(sceneObject)", [](SceneObject& object) { return &ViewBinder::Create(object); });
    api.Namespace("GameView").Function("FindUI(root, path, found)", &FindUI);
}

void BindExtension(ScriptApi& api) {
    using Extension = SceneObjectExtension;
    api.Namespace("SceneObjectExtension")
        .Function("AddHotFixComponent(owner, entity)", &Extension::AddHotFixComponent)
        .Function("RemoveHotFixComponent(owner, entity)", &Extension::RemoveHotFixComponent)
        .Function("GetHotFixComponent(owner, type)", &Extension::GetHotFixComponent)
        .Function("GetHotFixComponentInChildren(root, type)", &Extension::GetHotFixComponentInChildren)
        .Function("AddHotFixViewComponent(owner, view)", &Extension::AddHotFixViewComponent)
        .Function("RemoveHotFixViewComponent(owner, view)", &Extension::RemoveHotFixViewComponent)
        .Function("GetHotFixViewComponent(owner, type)", &Extension::GetHotFixViewComponent)
        .Function("DestroyChildren(parent)", &Extension::DestroyChildren);
}

}  // namespace

void BindBinders(ScriptApi& api) {
    BindBehaviourBinder(api);
    BindViewBinder(api);
    BindExtension(api);
}
