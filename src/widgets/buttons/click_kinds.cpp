/*
 * Sorts clicks and presses by time. The double-click widget counts taps until a routine's wait is
 * over. The long-press widget runs two clocks from the moment of the press: a delayed call that
 * announces the long press, and a timer advanced each frame that paces the repeats. `EndPress`
 * stops both.
 */
#include "widgets/buttons/click_kinds.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "widgets/relays/event_listener.h"

using namespace engine;

namespace {

// Registration, scheduling and cancelling all go by this name, so they must share it.
constexpr const char* kLongClickMethod = "ExecuteLongClickHandler";

}  // namespace

void RyDoubleClick::Describe(TypeBuilder<RyDoubleClick>& type) {
    type.Base<Component>().Field("interval", &RyDoubleClick::interval);
}

void RyDoubleClick::OnPointerClick(PointerEvent& /*event*/) {
    // Only the first tap starts the wait; later ones just raise the count. Three quick taps thus
    // give one double click.
    if (m_taps++ == 0) StartRoutine(*this, DoubleTapInterval());
}

Routine RyDoubleClick::DoubleTapInterval() {
    co_await Wait::Seconds(interval);
    // The count is back at zero before the callback runs, so a tap arriving from then on opens a
    // new round.
    Notify(std::exchange(m_taps, 0) > 1 ? onDoubleClick : onClick);
}

void RyLongTouchButton::Describe(TypeBuilder<RyLongTouchButton>& type) {
    type.Base<Component>()
        .Field("longPressTime", &RyLongTouchButton::longPressTime)
        .Field("pressInterval", &RyLongTouchButton::pressInterval)
        .Field("m_startLongPressTime", &RyLongTouchButton::m_startLongPressTime)
        .Method(kLongClickMethod, &RyLongTouchButton::ExecuteLongClickHandler);
}

void RyLongTouchButton::OnPointerDown(PointerEvent& /*event*/) {
    EndPress();
    m_press = Press::BeforeRepeats;
    m_hasEntered = false;
    m_time = 0;
    CallLater(*this, kLongClickMethod, longPressTime);
}

void RyLongTouchButton::ExecuteLongClickHandler() {
    // When `longPressTime` exceeds `m_startLongPressTime`, the repeats may have begun already, and
    // the press is then not announced or counted.
    if (m_press != Press::BeforeRepeats) return;
    ++m_longPresses;
    // Without an enter handler this stays false, so a hold of 0.7 s, released before the repeats,
    // still counts as a short click.
    m_hasEntered = static_cast<bool>(onLongClickEnterHandler);
    Notify(onLongClickEnterHandler, Owner());
}

void RyLongTouchButton::EveryFrame() {
    if (m_press == Press::None) return;
    m_time += Time::Delta();
    const float due = m_press == Press::Repeating ? pressInterval : m_startLongPressTime;
    if (m_time < due) return;
    // Subtracting keeps the surplus, so late frames do not stretch the rhythm. The first threshold
    // only switches to `Repeating` and reports nothing: with the defaults it passes at 1 s, and
    // the first repeat follows at about 1.2 s.
    m_time -= due;
    if (std::exchange(m_press, Press::Repeating) == Press::Repeating)
        Notify(onLongClickExectuteHandler, Owner());
}

void RyLongTouchButton::OnPointerUp(PointerEvent& /*event*/) {
    if (EndPress() == Press::BeforeRepeats && !m_hasEntered) Notify(onLongClickUpHandler, Owner());
}

void RyLongTouchButton::OnPointerExit(PointerEvent& /*event*/) {
    // Once the pointer has left, the press is over, and a later release reports no click.
    EndPress();
    Notify(onLongClickExitHandler, Owner(), m_longPresses);
}

RyLongTouchButton::Press RyLongTouchButton::EndPress() {
    // Left pending, the call would make the next press a long one too early.
    CancelCalls(*this, kLongClickMethod);
    return std::exchange(m_press, Press::None);
}

void RyLongTouchButton::OnBeginDrag(PointerEvent& event) {
    EventListener::PassEvent(event, &BeginDragHandler::OnBeginDrag, GetTransform());
}

void RyLongTouchButton::OnDrag(PointerEvent& event) {
    EventListener::PassEvent(event, &DragHandler::OnDrag, GetTransform());
}

void RyLongTouchButton::OnEndDrag(PointerEvent& event) {
    EventListener::PassEvent(event, &EndDragHandler::OnEndDrag, GetTransform());
}
