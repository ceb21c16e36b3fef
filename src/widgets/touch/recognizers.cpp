#include "widgets/touch/recognizers.h"

#include "engine/input/input.h"

using namespace engine;

namespace Gesture {

void SingleTapRecognizer::OnUpdate() {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() != 1) return End();
    const Touch& touch = touches[0];
    if (touch.phase == TouchPhase::Began && !IsOverUI(touch.position)) {
        _gesture = {{EnumGesturePhase::kAwaked}, {touch.position, 0}};
    } else if (touch.phase == TouchPhase::Moved) {
        _gesture.phase = EnumGesturePhase::kNone;
    }
}

void SingleDragRecognizer::OnUpdate() {
    if (Input::Touches().empty()) return End();
    const Touch& touch = Input::Touches()[0];
    const auto report = [&](EnumGesturePhase phase) {
        _gesture.position = {touch.position, 0};
        Notify(phase);
    };
    if (touch.phase == TouchPhase::Began) {
        if (IsOverUI(touch.position)) return;
        End();
        report(EnumGesturePhase::kAwaked);
    } else if (touch.phase == TouchPhase::Moved) {
        if (Continue()) report(EnumGesturePhase::kUpdated);
    } else if (touch.phase != TouchPhase::Stationary) {
        End();
    }
}

void DoublePinchRecognizer::OnUpdate() {
    if (Input::Touches().size() < 2) return End();
    const Touch& first = Input::Touches()[0];
    const Touch& second = Input::Touches()[1];
    const auto either = [&](TouchPhase phase) { return first.phase == phase || second.phase == phase; };
    const auto report = [&](EnumGesturePhase phase) {
        _gesture.distance = glm::distance(first.position, second.position);
        Notify(phase);
    };
    if (either(TouchPhase::Began)) {
        if (IsOverUI(first.position) || IsOverUI(second.position)) return;
        End();
        report(EnumGesturePhase::kAwaked);
    } else if (either(TouchPhase::Moved)) {
        if (Continue()) report(EnumGesturePhase::kUpdated);
    } else if (either(TouchPhase::Ended) || either(TouchPhase::Canceled)) {
        End();
    }
}

}  // namespace Gesture
