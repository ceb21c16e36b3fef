/*
 * Pairs world objects with UI labels and moves each label to its object's screen position every
 * frame. Init fetches the layer, canvas and UI camera that creating and placing labels depend on,
 * so it has to come first. A label starts hidden and is switched by ShowHub, while the pairs last
 * until Reset.
 */
#include "gameplay/components/player_hud.h"

#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/coordinate_helper.h"
#include "framework/core/ui_root_2d.h"

using namespace engine;

void PlayerHud::Init() {
    const Ref<Zol::UIRoot2d> ui = Zol::UIRoot2d::Instance();
    m_root = ui->GetLayerByIndex(static_cast<int>(Zol::UILayer::LowLayer));
    m_uiCanvas = ui->Canvas();
    m_uiCam = ui->uiCam;
}

Transform& PlayerHud::MakeHUD(const SceneObject& hub) const {
    return Instantiate(hub, &*m_root).GetTransform();
}

void PlayerHud::AddPlayer(Transform& player, const SceneObject& hub) {
    // One label per player: a second call changes nothing, even if it brings another `hub`.
    if (LabelOf(player)) return;
    SceneObject& label = MakeHUD(hub).Owner();
    label.SetActive(false);
    m_playerHook.push_back({player, label.GetOrAddComponent<RectTransform>()});
}

void PlayerHud::ShowHub(const Transform& hider, bool isShow) const {
    if (const Ref<RectTransform> label = LabelOf(hider)) label->Owner().SetActive(isShow);
}

void PlayerHud::Reset() {
    for (const Hook& hook : m_playerHook) {
        if (hook.label) Destroy(hook.label->Owner());
    }
    m_playerHook.clear();
}

void PlayerHud::EveryFrame() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    for (const Hook& hook : m_playerHook) {
        // Either side may have been destroyed on its own, so both are tested. Hidden labels are
        // moved too, which means they are already in place when shown.
        if (!hook.player || !hook.label) continue;
        hook.label->SetAnchoredPosition(
            Zol::CoordinateHelper::WorldToUGUIPos(*camera, hook.player->Position(), *m_uiCanvas, m_uiCam));
    }
}

Ref<RectTransform> PlayerHud::LabelOf(const Transform& player) const {
    const auto hook = std::ranges::find_if(
        m_playerHook, [&](const Hook& each) { return each.player == &player && each.label; });
    return hook != m_playerHook.end() ? hook->label : nullptr;
}
