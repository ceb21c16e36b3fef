#include "framework/core/ry_time_utility.h"

#include <utility>

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace Zol {
namespace {

using engine::Time;

constexpr float kMinTimeScale = 0.1f;
constexpr float kMaxTimeScale = 1;
constexpr float kStandardFixedStep = 0.02f;
constexpr float kFadeStepsPerSecond = 60;
constexpr float kFadeSnapDistance = 0.01f;

}  // namespace

float RyTimeUtility::TimeScale() {
    return Time::Scale();
}

void RyTimeUtility::SetTimeScale(float scale) {
    Time::SetScale(ClampTimeScale(scale));
    Time::SetFixedDelta(InitialFixedTimeStep() * Time::Scale());
}

float RyTimeUtility::AdjustedTimeScale() {
    return 1 / (Time::Scale() * (kStandardFixedStep / Time::FixedDelta()));
}

void RyTimeUtility::FadeTimeScale(float targetTimeScale, float fadeSpeed) {
    if (TimeScale() == targetTimeScale) return;
    const float target = ClampTimeScale(targetTimeScale);
    SetTimeScale(engine::Lerp(TimeScale(), target, Time::Delta() * kFadeStepsPerSecond * fadeSpeed));
    if (std::abs(TimeScale() - target) < kFadeSnapDistance) SetTimeScale(target);
}

float RyTimeUtility::ClampTimeScale(float t) {
    if (t >= kMinTimeScale && t <= kMaxTimeScale) return t;
    engine::Console::Warning(fmt::format(
        "Warning: (qm_TimeUtility) TimeScale was clamped to within the supported range ({} - {}).",
        kMinTimeScale, kMaxTimeScale));
    return t < kMinTimeScale ? kMinTimeScale : kMaxTimeScale;
}

void RyTimeUtility::SetPaused(bool paused) {
    if (std::exchange(s_paused, paused) == paused) return;
    if (paused) s_timeScaleOnPause = Time::Scale();
    Time::SetScale(paused ? 0 : s_timeScaleOnPause);
}

float RyTimeUtility::InitialFixedTimeStep() {
    static const float s_step = Time::FixedDelta();
    return s_step;
}

}  // namespace Zol
