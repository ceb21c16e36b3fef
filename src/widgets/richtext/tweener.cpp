#include "widgets/richtext/tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/motion/ease.h"

namespace QEL {
namespace {

constexpr float kInstantSpeed = 1000;

float Eased(Tweener::Method method, float factor) {
    using engine::Ease;
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    switch (method) {
        case Tweener::Method::EaseIn: return Evaluate(Ease::InSine, factor);
        case Tweener::Method::EaseOut: return Evaluate(Ease::OutSine, factor);
        case Tweener::Method::EaseInOut: return factor - std::sin(kTurn * factor) / kTurn;
        // These two are named for the way they arrive: "in" bounces at the end.
        case Tweener::Method::BounceIn: return Evaluate(Ease::OutBounce, factor);
        case Tweener::Method::BounceOut: return Evaluate(Ease::InBounce, factor);
        case Tweener::Method::Linear: break;
    }
    return factor;
}

float Fraction(float value) {
    return value - std::floor(value);
}

}  // namespace

float Tweener::amountPerDelta() const {
    if (duration == 0) return kInstantSpeed;
    return (m_isForward ? 1.f : -1.f) / std::abs(duration);
}

void Tweener::SetTweenFactor(float factor) {
    mFactor = std::clamp(factor, 0.f, 1.f);
}

void Tweener::Update(float delta) {
    mFactor += duration == 0 ? 1 : amountPerDelta() * delta;
    const bool isOutside = mFactor < 0 || mFactor > 1;
    if (style == Style::Once) {
        SetTweenFactor(mFactor);
    } else if (style == Style::Loop && mFactor > 1) {
        mFactor = Fraction(mFactor);
    } else if (style == Style::PingPong && isOutside) {
        mFactor = mFactor > 1 ? 1 - Fraction(mFactor) : Fraction(-mFactor);
        m_isForward = !m_isForward;
    }
    Sample(mFactor, style == Style::Once && (isOutside || duration == 0));
}

void Tweener::Sample(float factor, bool isFinished) const {
    if (OnUpdate) OnUpdate(Eased(method, std::clamp(factor, 0.f, 1.f)), isFinished);
}

void Tweener::ResetToBeginning() {
    mFactor = amountPerDelta() < 0 ? 1 : 0;
    Sample(mFactor, false);
}

}  // namespace QEL
