/*
 * Tracks a widget's tweens so that they can be ended together.
 */
#include "widgets/common/animated_widget.h"

#include "engine/motion/routine.h"

using namespace engine;

Tween AnimatedWidget::Keep(const Tween& tween, Cut cut) {
    // Handles that no longer hold a tween are dropped at each addition, which keeps the list
    // short.
    std::erase_if(m_tweens, [](const KeptTween& kept) { return !kept.tween; });
    m_tweens.push_back({tween, cut});
    return tween.SetTarget(this);
}

void AnimatedWidget::StopAnimations() {
    for (const KeptTween& kept : std::exchange(m_tweens, {})) kept.tween.Kill(kept.cut == Cut::JumpsToEnd);
    m_timer.Cancel();
    StopRoutines(*this);
    CancelCalls(*this);
}
