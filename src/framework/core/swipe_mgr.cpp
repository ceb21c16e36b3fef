#include "framework/core/swipe_mgr.h"

#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "framework/core/game_input_manager.h"

namespace Zol {
namespace {

SwipeMgr::ESwipeDir DirectionOf(const engine::Vec2& offset) {
    using enum SwipeMgr::ESwipeDir;
    if (std::abs(offset.y) > std::abs(offset.x)) return offset.y > 0 ? kUp : kDown;
    if (std::abs(offset.x) > std::abs(offset.y)) return offset.x > 0 ? kRight : kLeft;
    return kNone;
}

}  // namespace

void SwipeMgr::Describe(engine::TypeBuilder<SwipeMgr>& type) {
    type.Base<Component>()
        .Field("detectSwipeOnlyAfterRelease", &SwipeMgr::detectSwipeOnlyAfterRelease)
        .Field("threshold", &SwipeMgr::threshold);
}

void SwipeMgr::EveryFrame() {
    engine::Application::IsMobile() ? FollowTouches() : FollowMouse();
}

void SwipeMgr::FollowTouches() {
    using enum engine::TouchPhase;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == Began) fingerUpPos = touch.position;
        if (touch.phase == Ended || (touch.phase == Moved && !detectSwipeOnlyAfterRelease)) {
            CheckSwipe(touch.position);
        }
    }
}

void SwipeMgr::FollowMouse() {
    const engine::Vec2 position = engine::Input::MousePosition();
    if (GameInputManager::IsTouchBegin()) fingerUpPos = position;
    const bool drags = GameInputManager::IsTouchMoveing() && !detectSwipeOnlyAfterRelease &&
                       !GameInputManager::IsTouchedUI();
    if (drags || GameInputManager::IsTouchEnd()) CheckSwipe(position);
}

void SwipeMgr::CheckSwipe(const engine::Vec2& position) {
    const engine::Vec2 offset = position - fingerUpPos;
    const ESwipeDir direction = DirectionOf(offset);
    const float distance = std::max(std::abs(offset.x), std::abs(offset.y));
    if (direction == ESwipeDir::kNone || distance <= threshold) return;
    // A copy, since the callback may replace itself.
    if (const auto action = swipeAction) action(direction, distance);
    fingerUpPos = position;
}

}  // namespace Zol
