#pragma once

#include <vector>

#include "engine/motion/tween.h"
#include "engine/ui/ui_component.h"
#include "framework/core/ry_timer.h"

/// Base of the widgets that move by themselves. Switching one off or destroying it ends the tweens that it
/// keeps, its timer, its routines and its delayed calls. A subclass that overrides `WhenDisabled` calls this
/// class's version.
class AnimatedWidget : public engine::UiComponent {
protected:
    /// What becomes of a tween that is cut short.
    enum class Cut { StaysPut, JumpsToEnd };

    void WhenDisabled() override { StopAnimations(); }

    engine::Tween Keep(const engine::Tween& tween, Cut cut = Cut::StaysPut);
    void StopAnimations();

    Zol::RyTimer::Handle m_timer;

private:
    struct KeptTween {
        engine::Tween tween;
        Cut cut;
    };

    /// Animations can also be started on a widget that is switched off.
    void WhenDestroyed() final { StopAnimations(); }

    std::vector<KeptTween> m_tweens;
};
