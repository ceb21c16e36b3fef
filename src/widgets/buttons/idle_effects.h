#pragma once

#include "widgets/common/animated_widget.h"

// Movements that draw the eye to a button. Each begins by itself, and again when it is switched back on.

/// Pulses between two scales without end.
class RyButtonScaleEffect final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyButtonScaleEffect>& type);

    // Each goes on with the other.
    void ToBig() { ScaleTo(toScale, &RyButtonScaleEffect::ToCommon); }
    void ToCommon() { ScaleTo(commonScale, &RyButtonScaleEffect::ToBig); }

    float commonScale = 1;
    float toScale = 1.1f;
    float time = 0.8f;  ///< Seconds each way.

private:
    void WhenEnabled() override { ToBig(); }
    void ScaleTo(float scale, void (RyButtonScaleEffect::*next)());
};

/// Slides to a local position once, after a delay.
class RyButtonMoveEffect final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyButtonMoveEffect>& type);

    void ToMove();

    float x = 0;
    float y = 0;
    float z = 0;
    float time = 2;
    float delay = 1;

private:
    void WhenEnabled() override;

    bool m_hasMoved = false;
};

/// Wiggles to either side five times, rests, and begins again.
class RyButtonRotateEffect final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyButtonRotateEffect>& type);

    // The steps of a wiggle: to the angles, upright, and to their opposite. Each goes on with the next.
    void ToJust();
    void ToCommon();
    void ToMinus();

    float x = 0;
    float y = 0;
    float z = 2;
    float time = 0.13f;  ///< Seconds a step.
    float delay = 3;     ///< Seconds from the beginning of a round's last step to the next round.

private:
    void WhenEnabled() override { ToJust(); }
    void WhenDisabled() override;
    void TurnTo(const engine::Vec3& angles, void (RyButtonRotateEffect::*next)());

    bool m_minusIsNext = true;
    int m_wiggles = 0;
};
