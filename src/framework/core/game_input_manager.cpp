/*
 * Answers questions about the pointer from the engine's input state, so that callers need not tell
 * a mouse from a finger. The queries keep no state, and what they answer holds for the moment of
 * the call. `TouchIs` looks at one finger's phase, `SeveralTouches` parts one-finger drags from
 * two-finger drags, and the axis readings pass straight through.
 */
#include "framework/core/game_input_manager.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/event_system.h"

namespace Zol {
namespace {

using engine::Input;
using engine::kLeftMouseButton;
using engine::TouchPhase;

// An index past the last finger gives false, so callers may ask for finger 0 or 1 without first
// checking how many are down.
bool TouchIs(size_t index, TouchPhase phase) {
    const auto touches = Input::Touches();
    return index < touches.size() && touches[index].phase == phase;
}

/// The first finger works the left button too, so the button alone cannot tell one finger from two.
bool SeveralTouches() {
    return Input::Touches().size() >= 2;
}

}  // namespace

bool GameInputManager::IsClickTouch() {
    return Input::WasMouseReleased(kLeftMouseButton) ||
           (Input::Touches().size() == 1 && TouchIs(0, TouchPhase::Ended));
}

engine::Vec2 GameInputManager::TouchPostion() {
    const auto touches = Input::Touches();
    return engine::Application::IsMobile() && !touches.empty() ? touches.front().position
                                                               : Input::MousePosition();
}

bool GameInputManager::IsTouchBegin() {
    return Input::WasMousePressed(kLeftMouseButton) || TouchIs(0, TouchPhase::Began);
}

bool GameInputManager::IsTouchEnd() {
    return Input::WasMouseReleased(kLeftMouseButton) || TouchIs(0, TouchPhase::Ended);
}

bool GameInputManager::IsTouchMoveing() {
    return Input::IsMouseHeld(kLeftMouseButton) || TouchIs(0, TouchPhase::Moved);
}

bool GameInputManager::IsSingleDrag() {
    return IsTouchMoveing() && !SeveralTouches();
}

bool GameInputManager::IsDoubleDrag() {
    return SeveralTouches() && (TouchIs(0, TouchPhase::Moved) || TouchIs(1, TouchPhase::Moved));
}

bool GameInputManager::IsTouchedUI() {
    const auto* events = engine::World::Current().Find<engine::EventSystem>();
    if (!events) return false;
    // The first finger is looked up by its own id. With no finger down, the mouse id is tried, but
    // not on mobile, where there is no pointer resting between touches.
    if (!Input::Touches().empty()) return events->IsPointerOverObject(Input::Touches().front().fingerId);
    return !engine::Application::IsMobile() && events->IsPointerOverObject(engine::PointerEvent::kMouseId);
}

float GameInputManager::GetAxisX() {
    return Input::Axis("Mouse X");
}

float GameInputManager::GetAxisY() {
    return Input::Axis("Mouse Y");
}

float GameInputManager::GetMouseScrollWheel() {
    return Input::Axis("Mouse ScrollWheel");
}

bool GameInputManager::IsTouchMoved() {
    return GetAxisX() != 0 || GetAxisY() != 0;
}

}  // namespace Zol
