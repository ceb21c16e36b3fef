#pragma once

#include "engine/ui/ui_component.h"
#include "framework/core/ry_timer.h"
#include "widgets/common/callbacks.h"

namespace engine {
class Image;
}

/// Counts whole seconds down in the text on its object, and shrinks a ring with them. The timer ticks
/// whatever the object's state, so a countdown on a hidden panel still ends with its callback; destroying
/// the component ends it.
class RyImageCountDown final : public engine::UiComponent {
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
    void WhenDestroyed() override { CountDownStop(); }
    void Tick();

    int m_shownCount = 0;
    PlainCallback m_complete;
    Zol::RyTimer::Handle m_timer;
};
