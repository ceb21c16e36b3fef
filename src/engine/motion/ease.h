#pragma once

#include "engine/core/type_builder.h"

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine,    OutSine,    InOutSine,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InQuint,   OutQuint,   InOutQuint,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack,    OutBack,    InOutBack,
    InBounce,  OutBounce,  InOutBounce,
};
// clang-format on

void Describe(EnumBuilder<Ease>& type);

/// Maps 0..1 to a progress that is exactly 0 and 1 at the ends, and may overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
