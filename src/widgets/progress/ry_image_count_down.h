#pragma once

#include "widgets/common/animated_widget.h"
#include "widgets/common/callbacks.h"

namespace engine {
class Image;
}

/// Counts whole seconds down in the text on its object, and shrinks a ring with them. It stands still while
/// it is switched off.
class RyImageCountDown final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyImageCountDown>& type);

    /// Starts over from `s`, or from `seconds` unless that is positive. `completeCb` comes one tick after
    /// "1".
    void CountDown(PlainCallback completeCb, int s);
    /// The completion is not called.
    void CountDownStop();

    int seconds = 5;
    engine::Ref<engine::Image> circleImg;  ///< Optional.
    float interval = 1;                    ///< Seconds between ticks.

private:
    void WhenEnabled() override;
    void StartTicking(float delay);
    void Tick();

    bool m_isCounting = false;
    int m_shownCount = 0;
    PlainCallback m_complete;
};
