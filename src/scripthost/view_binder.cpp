/*
 * Builds windows from templates and keeps the script views that belong to each. Creation leads
 * from the loaded asset to an instance of it and then to the enabled binder on that instance. The
 * sorting order noted through `SetSortingArg` stays with the binder until `OnRemoved` hands it
 * back, and the same step cuts the remaining views off from their scene object.
 */
#include "scripthost/view_binder.h"

#include <algorithm>

#include <fmt/core.h>

#include "assets/loading/asset_bundle_manager.h"
#include "engine/core/errors.h"
#include "engine/core/type_info.h"
#include "engine/motion/tween.h"
#include "engine/scene/template.h"
#include "framework/core/ui_root_2d.h"
#include "scripthost/game_view.h"
#include "scripthost/named_list.h"

using engine::Tweens;
using engine::Vec3;

ViewBinder& ViewBinder::Create(const std::string& bundleName, const std::string& assetName) {
    const AssetHandle asset = AssetBundleManager::LoadResource<engine::Template>(bundleName, assetName);
    const auto original = asset ? asset->As<engine::Template>() : nullptr;
    if (!original) {
        // An asset that is not a template still came with a handle. No window will take it over,
        // so it is released before the throw.
        if (asset) asset->Release();
        throw engine::ArgumentError(
            fmt::format("There is no window template \"{}\" in \"{}\"", assetName, bundleName));
    }
    engine::SceneObject& window = engine::Instantiate(original);
    // From here on the window's destruction releases the asset, which is why the successful path
    // has no `Release` of its own.
    AssetBundleManager::AutoReleaseOnDestroy(window, asset);
    return Create(window);
}

ViewBinder& ViewBinder::Create(engine::SceneObject& object) {
    auto& binder = object.GetOrAddComponent<ViewBinder>();
    binder.SetEnabled(true);
    return binder;
}

void ViewBinder::SetSortingArg(Zol::UILayer layer, bool hasSortingOrder, int sortingOrder) {
    m_layer = layer;
    m_hasSortingOrder = hasSortingOrder;
    m_sortingOrder = sortingOrder;
}

void ViewBinder::RunDefaultAni() {
    engine::Transform& window = GetTransform();
    // The scale starts at 0, overshoots to 1.01, dips to 0.995 and settles at exactly 1. The final
    // callback captures a bare `this`, so the sequence is tied to the binder as its target.
    window.SetLocalScale(Vec3(0));
    Tweens::NewSequence()
        .Append(Tweens::Scale(window, Vec3(1.01f), 0.3f))
        .Append(Tweens::Scale(window, Vec3(0.995f), 0.07f))
        .Append(Tweens::Scale(window, Vec3(1), 0.03f))
        .AppendCallback([this] { openAniEndCallback(); })
        .SetTarget(this);
}

ViewBinder::View ViewBinder::AddHotFixViewComponent(View view) {
    return m_hotfixViewComps.emplace_back(std::move(view));
}

void ViewBinder::RemoveHotFixViewComponent(const View& view) {
    const auto listed = std::find(m_hotfixViewComps.begin(), m_hotfixViewComps.end(), view);
    if (listed == m_hotfixViewComps.end()) return;
    // A script's destructor may use the list, so the view is let go after the list has changed.
    const View removed = std::move(*listed);
    m_hotfixViewComps.erase(listed);
}

ViewBinder::View ViewBinder::GetHotFixViewComponent(const engine::TypeInfo& type) const {
    return FindByTypeName(m_hotfixViewComps, type.Name());
}

void ViewBinder::OnRemoved() {
    BehaviourBinder::OnRemoved();
    if (m_hasSortingOrder) GiveBackSortingOrders();
    // The member list is emptied before any view is touched, so code that reaches the binder
    // meanwhile finds an empty list and not one that is being walked.
    for (const View& view : std::exchange(m_hotfixViewComps, {})) {
        if (view && view->sceneObject) view->sceneObject = nullptr;
    }
}

void ViewBinder::GiveBackSortingOrders() const {
    const auto root = Zol::UIRoot2d::Instance();
    if (!root) return;
    root->RemoveSortingOrder(m_layer, m_sortingOrder);
    // A window that holds order 20 gives back 20 and then 19, the one of its mask.
    root->RemoveSortingOrder(m_layer, m_sortingOrder - 1);
}
