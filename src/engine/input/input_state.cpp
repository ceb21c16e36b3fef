/*
 * Turns queued reports into the state of one frame. `Latch` clears what belonged to the last
 * frame, then applies reports in order until one refuses; that one and all behind it stay queued,
 * so their order is kept. An `Apply` refuses when its report would hide a change made in this
 * frame, and must do so before it alters anything. `MoveFinger` and `Flip` hold that rule for
 * touches and switches.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMouseFinger = 0;

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

bool BeganOrEnded(const Touch& touch) {
    return touch.phase == TouchPhase::Began || IsOver(touch);
}

bool Changed(const InputState::Switch& control) {
    return control.changed;
}

// The order of the tests matters: a repeat of the present state passes at once, and only a real
// second change has to wait.
bool Flip(InputState::Switch& control, bool down) {
    if (control.held == down) return true;
    if (control.changed) return false;
    control = {down, true};
    return true;
}

}  // namespace

// Down, up and a move of the mouse posted together take three frames: the up waits for the down,
// and the move for the up.
void InputState::Latch(bool mouseIsTouch) {
    m_mouseIsTouch = mouseIsTouch;
    ForgetLastFrame();
    const auto apply = [this](const auto& report) { return Apply(report); };
    auto next = m_waiting.begin();
    while (next != m_waiting.end() && std::visit(apply, *next)) ++next;
    m_waiting.erase(m_waiting.begin(), next);
}

void InputState::ForgetLastFrame() {
    // Must come before the loop, which would turn Ended into Stationary and so keep the touch in
    // the list.
    std::erase_if(touches, IsOver);
    for (Touch& touch : touches) touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
    for (Switch& button : buttons) button.changed = false;
    for (Switch& key : keys) key.changed = false;
    mouseDelta = {};
    wheel = 0;
}

Touch* InputState::FindTouch(int fingerId) {
    const auto found = std::find_if(touches.begin(), touches.end(),
                                    [&](const Touch& touch) { return touch.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

bool InputState::MoveFinger(const Finger& report) {
    Touch* touch = FindTouch(report.id);
    if (!touch) {
        // Other reports about an unknown finger are swallowed; refusing them would block the queue
        // for good.
        if (report.phase == TouchPhase::Began) touches.push_back({report.id, report.position});
        return true;
    }
    if (BeganOrEnded(*touch)) return false;
    if (report.phase == TouchPhase::Ended) {
        touch->phase = TouchPhase::Ended;
    } else if (report.position != touch->position) {
        touch->phase = TouchPhase::Moved;
    }
    // Moves within a frame add up, and an end adds its own last stretch.
    touch->deltaPosition += report.position - touch->position;
    touch->position = report.position;
    return true;
}

bool InputState::Apply(const MouseMove& report) {
    // A click is seen at the place where it was made.
    if (std::any_of(buttons.begin(), buttons.end(), Changed)) return false;
    const bool drags = m_mouseIsTouch && buttons[kLeftMouseButton].held;
    if (drags && !MoveFinger({kMouseFinger, TouchPhase::Moved, report.position})) return false;
    mouseDelta += report.position - mousePosition;
    mousePosition = report.position;
    return true;
}

bool InputState::Apply(const MouseNudge& report) {
    mouseDelta += report.delta;
    return true;
}

bool InputState::Apply(const MouseButton& report) {
    Switch& button = buttons[report.button];
    // `Flip` repeats these two tests, but they must pass before `MoveFinger` alters the touch, or
    // a refusal would leave finger and button at odds.
    if (button.held == report.down) return true;
    if (button.changed) return false;
    const bool touches = m_mouseIsTouch && report.button == kLeftMouseButton;
    const TouchPhase phase = report.down ? TouchPhase::Began : TouchPhase::Ended;
    return (!touches || MoveFinger({kMouseFinger, phase, mousePosition})) && Flip(button, report.down);
}

bool InputState::Apply(const Wheel& report) {
    wheel += report.notches;
    return true;
}

bool InputState::Apply(const KeyChange& report) {
    return Flip(keys[static_cast<size_t>(report.key)], report.down);
}

bool InputState::Apply(const PadMove& report) {
    padAxes[report.axis] = report.value;
    return true;
}

bool InputState::Apply(const Finger& report) {
    Switch& button = buttons[kLeftMouseButton];
    const bool takesMouse = report.phase == TouchPhase::Began && !button.held;
    // If the button was released in this frame, the new press has to wait. That is tested first,
    // because `MoveFinger` already changes the touches.
    if ((takesMouse && button.changed) || !MoveFinger(report)) return false;
    if (takesMouse) {
        m_fingerOnMouse = report.id;
        // Makes the delta below zero, so the jump to a new finger does not count as mouse
        // movement.
        mousePosition = report.position;
    }
    if (report.id != m_fingerOnMouse) return true;

    mouseDelta += report.position - mousePosition;
    mousePosition = report.position;
    Flip(button, report.phase != TouchPhase::Ended);
    if (!button.held) m_fingerOnMouse = -1;
    return true;
}

bool InputState::Apply(const LetGo&) {
    // Waits until nothing has changed in this frame, so that no `Flip` below can refuse and no
    // unseen phase is overwritten.
    if (std::any_of(touches.begin(), touches.end(), BeganOrEnded) ||
        std::any_of(buttons.begin(), buttons.end(), Changed) ||
        std::any_of(keys.begin(), keys.end(), Changed)) {
        return false;
    }
    for (Touch& touch : touches) touch.phase = TouchPhase::Canceled;
    for (Switch& button : buttons) Flip(button, false);
    for (Switch& key : keys) Flip(key, false);
    padAxes = {};
    m_fingerOnMouse = -1;
    return true;
}

}  // namespace engine
