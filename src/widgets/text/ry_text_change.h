#pragma once

#include "engine/motion/routine.h"
#include "widgets/common/animated_widget.h"
#include "widgets/common/callbacks.h"

/// Counts from one number to another in the text on its object. Switched off midway, it shows the last number
/// and does not call back.
class RyTextChange final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyTextChange>& type);

    /// Counts from `minValue` to `maxValue`, which may be the lower, in place of any count under way.
    void UpdateTextValue(int minValue, int maxValue, PlainCallback closeEvt);
    /// The routine that counts.
    engine::Routine Change();

    float changeSpeed = 0;  ///< The number of steps.
    float changeTime = 0;   ///< Seconds a step.

private:
    void WhenDisabled() override;
    void Show(int number);

    int m_min = 0;
    int m_max = 0;
    bool m_isCounting = false;
    PlainCallback m_endFun;
};
