/*
 * Moves buttons by tweens that start on their own. The pulse and the wiggle are chains in which
 * the end of one step calls the method for the next, while the slide is a single tween after a
 * delay. The tweens go through `Keep` and the waits through `m_timer`, so switching a widget off
 * breaks its chain at whatever point it has reached.
 */
#include "widgets/buttons/idle_effects.h"

#include "engine/core/reflection.h"
#include "widgets/common/callbacks.h"

using namespace engine;

namespace {

constexpr int kWigglesPerRound = 5;

}  // namespace

void RyButtonScaleEffect::Describe(TypeBuilder<RyButtonScaleEffect>& type) {
    type.Base<Component>()
        .Field("commonScale", &RyButtonScaleEffect::commonScale)
        .Field("toScale", &RyButtonScaleEffect::toScale)
        .Field("time", &RyButtonScaleEffect::time);
}

void RyButtonScaleEffect::ScaleTo(float scale, void (RyButtonScaleEffect::*next)()) {
    Keep(Tweens::Scale(GetTransform(), Vec3(scale), time)).OnComplete(PlainCallback(this, next));
}

void RyButtonMoveEffect::Describe(TypeBuilder<RyButtonMoveEffect>& type) {
    type.Base<Component>()
        .Field("x", &RyButtonMoveEffect::x)
        .Field("y", &RyButtonMoveEffect::y)
        .Field("z", &RyButtonMoveEffect::z)
        .Field("time", &RyButtonMoveEffect::time)
        .Field("delay", &RyButtonMoveEffect::delay);
}

void RyButtonMoveEffect::WhenEnabled() {
    // Switching off during the delay cancels the timer, and the full delay starts over on the next
    // enabling. Once the slide has begun it is not scheduled again.
    if (!m_hasMoved) Zol::RyTimer::In(delay, PlainCallback(this, &RyButtonMoveEffect::ToMove), &m_timer);
}

void RyButtonMoveEffect::ToMove() {
    m_hasMoved = true;
    // As the flag is already set, a slide that is cut short gets no second try. It therefore jumps
    // to its target instead of stopping halfway.
    Keep(Tweens::LocalMove(GetTransform(), {x, y, z}, time), Cut::JumpsToEnd);
}

void RyButtonRotateEffect::Describe(TypeBuilder<RyButtonRotateEffect>& type) {
    type.Base<Component>()
        .Field("x", &RyButtonRotateEffect::x)
        .Field("y", &RyButtonRotateEffect::y)
        .Field("z", &RyButtonRotateEffect::z)
        .Field("time", &RyButtonRotateEffect::time)
        .Field("delay", &RyButtonRotateEffect::delay);
}

void RyButtonRotateEffect::WhenDisabled() {
    // The base class ends the tweens first, so none can turn the button again after the reset
    // below. A wiggle may be cut at any angle, and the next enabling expects an upright button and
    // a full round.
    AnimatedWidget::WhenDisabled();
    m_wiggles = 0;
    GetTransform().SetLocalRotation({});
}

void RyButtonRotateEffect::ToJust() {
    m_minusIsNext = true;
    TurnTo({x, y, z}, &RyButtonRotateEffect::ToCommon);
}

void RyButtonRotateEffect::ToCommon() {
    // Each side is followed by a return to upright, and `m_minusIsNext` tells which side comes
    // after it. A round is angles, upright, opposite, upright, five times over; the count rises at
    // the opposite side.
    if (m_wiggles < kWigglesPerRound)
        return TurnTo({}, m_minusIsNext ? &RyButtonRotateEffect::ToMinus : &RyButtonRotateEffect::ToJust);
    m_wiggles = 0;
    TurnTo({}, nullptr);
    // The timer starts together with the last turn, so with the defaults the button rests for 3 -
    // 0.13 = 2.87 s.
    Zol::RyTimer::In(delay, PlainCallback(this, &RyButtonRotateEffect::ToJust), &m_timer);
}

void RyButtonRotateEffect::ToMinus() {
    m_minusIsNext = false;
    ++m_wiggles;
    TurnTo({-x, -y, -z}, &RyButtonRotateEffect::ToCommon);
}

void RyButtonRotateEffect::TurnTo(const Vec3& angles, void (RyButtonRotateEffect::*next)()) {
    const Tween turn = Keep(Tweens::LocalRotate(GetTransform(), angles, time));
    if (next) turn.OnComplete(PlainCallback(this, next));
}
