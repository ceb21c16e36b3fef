#pragma once

#include <functional>

namespace QEL {

/// A position that runs between 0 and 1 and reports its eased value. Whoever holds it moves it on.
class Tweener {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    /// How far the position moves in a second; negative while it runs backward.
    float amountPerDelta() const;
    float tweenFactor() const { return mFactor; }
    /// Limited to 0..1.
    void SetTweenFactor(float factor);

    void Update(float delta);
    /// Reports the value at `factor` without moving there.
    void Sample(float factor, bool isFinished) const;
    void Play(bool forward) { m_isForward = forward; }
    /// Goes to the end that it is running away from.
    void ResetToBeginning();
    /// Turns round, unless it stands at 0.
    void Toggle() { m_isForward = mFactor <= 0 || !m_isForward; }

    Method method = Method::Linear;
    Style style = Style::Once;
    float duration = 1;
    std::function<void(float value, bool isFinished)> OnUpdate;

private:
    float mFactor = 0;
    bool m_isForward = true;
};

}  // namespace QEL
