#include "framework/core/ui_root_2d.h"

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/core/log.h"
#include "framework/core/renderer_order.h"
#include "framework/core/startup_steps.h"
#include "framework/data/data_json.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/path_helper.h"

namespace Zol {
namespace {

constexpr std::array kLayerNames{"LowLayer", "MidLayer", "HighLayer", "HighestLayer"};

/// Orders wrap around as 32-bit sums do, for a layer number far out of range too.
int Wrapped(int64_t order) {
    return static_cast<int>(order);
}

int BaseOrderOf(UILayer layer) {
    return Wrapped((int64_t{static_cast<int>(layer)} - 1) * UIRoot2d::M_LAYER_GAP);
}

/// The member's name, or the number of a layer that has none.
std::string NameOf(UILayer layer) {
    const auto slot = static_cast<size_t>(layer);
    return slot < kLayerNames.size() ? kLayerNames[slot] : std::to_string(static_cast<int>(layer));
}

void RestartOnNewContent() {
    DataSqlite::Close();
    DataSqlite::InitFromSearchRoots();
    DataJson::Init();
    StartupSteps& steps = StartupSteps::Current();
    steps.ReloadScripts();
    steps.ResetSound();
    steps.EnterScripts();
}

}  // namespace

void Describe(engine::EnumBuilder<UILayer>& type) {
    for (size_t i = 0; i < kLayerNames.size(); ++i) type.Member(kLayerNames[i], static_cast<UILayer>(i));
}

void UIRoot2d::Describe(engine::TypeBuilder<UIRoot2d>& type) {
    type.Base<Component>().Field("uiCam", &UIRoot2d::uiCam);
}

void UIRoot2d::InitUIRoot() {
    Log::Info("InitUIRoot");
    m_canvas = GetComponent<engine::Canvas>();
    for (size_t i = 0; i < kLayerCount; ++i) {
        const std::string name = kLayerNames[i];
        m_layers[i] = GetTransform().Find(name);
        if (m_layers[i]) continue;
        Log::Error("Can not find layer transform " + name);
        engine::Console::Info("error layer " + name);
    }

    Log::Info("AssetBundleManager.Initialize");
    StartupSteps::Current().InitializeAssets();
    Log::Info("Hotfix load");
    StartupSteps::Current().EnterScripts();
}

void UIRoot2d::Reload(std::function<void()> completeCb) {
    PathHelper::PurgeCachedEntries();
    PathHelper::PrintPath();
    StartupSteps::Current().ResetManifestAsset([completeCb = std::move(completeCb)] {
        RestartOnNewContent();
        if (completeCb) completeCb();
    });
}

engine::Ref<engine::Transform> UIRoot2d::GetLayerByIndex(int index) const {
    const auto slot = static_cast<size_t>(index);
    if (slot < kLayerCount && m_layers[slot]) return m_layers[slot];
    Log::Error("Error layer index " + std::to_string(index));
    return nullptr;
}

void UIRoot2d::GenSortingOrderList() {
    if (std::exchange(m_hasInit, true)) return;
    for (size_t i = 0; i < kLayerCount; ++i) m_orders[i] = {BaseOrderOf(static_cast<UILayer>(i))};
}

int UIRoot2d::GenerateSortingOrder(UILayer layerPriority, bool isMask) {
    std::vector<int>* orders = FindOrders(layerPriority);
    const int last = orders && !orders->empty() ? orders->back() : BaseOrderOf(layerPriority);
    if (isMask) return Wrapped(int64_t{last} - 1);
    const int order = Wrapped(int64_t{last} + M_GAP);
    if (orders) orders->push_back(order);
    return order;
}

int UIRoot2d::SetOrder(UILayer layerPriority, engine::SceneObject& uiObj, bool isMask) {
    CRendererOrder& rendererOrder = uiObj.GetOrAddComponent<CRendererOrder>();
    rendererOrder.order = Instance()->GenerateSortingOrder(layerPriority, isMask);
    rendererOrder.Init();
    return rendererOrder.order;
}

void UIRoot2d::RemoveSortingOrder(UILayer layerPriority, int sortingOrder) {
    std::vector<int>* orders = FindOrders(layerPriority);
    if (!orders) return;
    if (const auto found = std::ranges::find(*orders, sortingOrder); found != orders->end()) {
        orders->erase(found);
    }
}

std::vector<int>* UIRoot2d::FindOrders(UILayer layer) {
    const auto slot = static_cast<size_t>(layer);
    if (m_hasInit && slot < kLayerCount) return &m_orders[slot];
    Log::ErrorFormat("Could not find ui layer {0}", NameOf(layer));
    return nullptr;
}

}  // namespace Zol
