/*
 * Decides once a frame what the finger does: while the player's state is anything but kFree,
 * `Play` has it, and otherwise it lifts and taps at intervals.
 */
#include "playtest/bot.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"

using namespace engine;

namespace playtest {
namespace {

/// A person looks at a screen before tapping on it.
constexpr int kFramesBetweenTaps = 45;

Ref<SceneObject> FindButton() {
    // The order counts: if several are in the scene, the first name found wins.
    for (const char* name : {"PlayButton", "NextButton", "RetryButton"}) {
        if (const Ref<SceneObject> button = SceneObject::Find(name)) return button;
    }
    return nullptr;
}

Vec2 MiddleOnScreen(const SceneObject& button) {
    const Vec2 local = button.GetComponent<RectTransform>()->GetRect().Center();
    const Vec3 middle = button.GetTransform().TransformPoint({local, 0});
    const Ref<Camera> camera = button.GetComponentInParent<Canvas>()->WorldCamera();
    // Without a camera the canvas point is taken as a screen point already.
    return camera ? camera->WorldToScreenPoint(middle) : middle;
}

Ref<AICharacter> RunningPlayer() {
    return LevelMgr::IsRunning() ? LevelMgr::Instance()->Player() : nullptr;
}

}  // namespace

void Bot::Act() {
    if (const Ref<AICharacter> player = RunningPlayer(); player && player->State() != EnumAIState::kFree) {
        return Play(*player);
    }
    m_finger.Lift();
    // Taps on every 45th frame without play. The press lasts until a later call lifts the finger.
    if (++m_framesWaited % kFramesBetweenTaps == 0) TapOn();
}

void Bot::TapOn() {
    if (const Ref<SceneObject> button = FindButton()) {
        m_finger.Press(MiddleOnScreen(*button));
    } else if (RunningPlayer()) {
        m_finger.Press(Finger::RestingPlace());
    }
}

}  // namespace playtest
