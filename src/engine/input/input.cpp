/*
 * Answers the game's questions about input and takes in what the window reports, both through the
 * one `InputState` that the current world's `InputSystem` holds. Reports are queued by `Post` and
 * show only after the next Input phase, when `Latch` applies them. The cursor wishes and the
 * mouse-as-touch switch skip that queue.
 */
#include "engine/input/input.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/input/input_feed.h"
#include "engine/input/input_state.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Serves pixels and wheel notches alike: a move of 25 pixels in one frame reads as 2.5.
constexpr float kAxisPerStep = 0.1f;
/// A stick at rest is never quite centred.
constexpr float kPadDeadZone = 0.19f;

// `Latch` takes this at the start of a frame, so it also governs reports that were posted before
// it changed.
bool s_mouseIsTouch = true;

class InputSystem : public System {
public:
    InputState state;

private:
    void Run(Phase phase) override {
        if (phase == Phase::Input) state.Latch(s_mouseIsTouch);
    }
};

InputState& State() {
    return World::Current().Get<InputSystem>().state;
}

bool IsButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}

bool IsKey(Key key) {
    return key > Key::None && static_cast<int>(key) < kKeyCount;
}

InputState::Switch SwitchOf(int button) {
    if (!IsButton(button)) throw ArgumentError(fmt::format("There is no mouse button {}", button));
    return State().buttons[button];
}

// A key out of range gives a switch that is neither held nor changed, so every query about it
// answers false, where a bad button throws.
InputState::Switch SwitchOf(Key key) {
    return IsKey(key) ? State().keys[static_cast<size_t>(key)] : InputState::Switch();
}

}  // namespace

// The span looks into the live vector, which the next `Latch` may shrink or grow, so fetch it anew
// in each frame.
std::span<const Touch> Input::Touches() {
    return State().touches;
}

Vec2 Input::MousePosition() {
    return State().mousePosition;
}

bool Input::IsMouseHeld(int button) {
    return SwitchOf(button).held;
}

bool Input::WasMousePressed(int button) {
    return SwitchOf(button).WasPressed();
}

bool Input::WasMouseReleased(int button) {
    return SwitchOf(button).WasReleased();
}

bool Input::IsKeyHeld(Key key) {
    return SwitchOf(key).held;
}

bool Input::WasKeyPressed(Key key) {
    return SwitchOf(key).WasPressed();
}

bool Input::WasKeyReleased(Key key) {
    return SwitchOf(key).WasReleased();
}

float Input::Axis(std::string_view name) {
    const InputState& state = State();
    if (name == "Mouse X") return state.mouseDelta.x * kAxisPerStep;
    if (name == "Mouse Y") return state.mouseDelta.y * kAxisPerStep;
    if (name == "Mouse ScrollWheel") return state.wheel * kAxisPerStep;
    if (name == "Right_3") return state.padAxes[3];
    if (name == "Right_4") return state.padAxes[4];
    if (name == "Right_5") return state.padAxes[5];
    throw ArgumentError(fmt::format("There is no input axis \"{}\"", name));
}

bool Input::IsCursorVisible() {
    return State().cursorVisible;
}

void Input::SetCursorVisible(bool visible) {
    State().cursorVisible = visible;
}

bool Input::IsCursorLocked() {
    return State().cursorLocked;
}

void Input::SetCursorLocked(bool locked) {
    State().cursorLocked = locked;
}

void InputFeed::MoveMouse(const Vec2& position) {
    State().Post(InputState::MouseMove{position});
}

void InputFeed::MoveMouseBy(const Vec2& delta) {
    State().Post(InputState::MouseNudge{delta});
}

void InputFeed::SetMouseButton(int button, bool down) {
    if (IsButton(button)) State().Post(InputState::MouseButton{button, down});
}

void InputFeed::Scroll(float notches) {
    State().Post(InputState::Wheel{notches});
}

// Checked here because `Apply` uses the key as an array index without a test of its own.
void InputFeed::SetKey(Key key, bool down) {
    if (IsKey(key)) State().Post(InputState::KeyChange{key, down});
}

// Axis 0 is refused, as is anything past 5. A value inside the dead zone becomes 0 and one outside
// is not rescaled: 0.15 gives 0, 0.2 stays 0.2, -1.3 gives -1. NaN fails the comparison and gives
// 0 too.
void InputFeed::SetPadAxis(int axis, float value) {
    if (axis < 1 || axis > InputState::kLastPadAxis) return;
    State().Post(
        InputState::PadMove{axis, std::abs(value) > kPadDeadZone ? std::clamp(value, -1.f, 1.f) : 0});
}

void InputFeed::BeginTouch(int fingerId, const Vec2& position) {
    State().Post(InputState::Finger{fingerId, TouchPhase::Began, position});
}

void InputFeed::MoveTouch(int fingerId, const Vec2& position) {
    State().Post(InputState::Finger{fingerId, TouchPhase::Moved, position});
}

void InputFeed::EndTouch(int fingerId, const Vec2& position) {
    State().Post(InputState::Finger{fingerId, TouchPhase::Ended, position});
}

// Waits in the queue like the other reports, so a press posted before it is still seen.
void InputFeed::ReleaseAll() {
    State().Post(InputState::LetGo{});
}

void InputFeed::SetMouseIsTouch(bool on) {
    s_mouseIsTouch = on;
}

}  // namespace engine
