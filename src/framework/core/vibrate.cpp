#include "framework/core/vibrate.h"

#include <array>

#include "engine/platform/vibrator.h"

using engine::Vibrator;

namespace {

constexpr int64_t kStandardBuzz = 400;

}  // namespace

void Vibrate::DoVibrate() {
    DoVibrate(kStandardBuzz);
}

void Vibrate::DoVibrate(int64_t milliseconds) {
    if (milliseconds > 0) DoVibrate(std::array<int64_t, 2>{0, milliseconds}, -1);
}

void Vibrate::DoVibrate(std::span<const int64_t> pattern, int repeat) {
    if (!HasVibrator()) return;
    const auto repeatFrom = repeat >= 0 ? std::optional<size_t>(repeat) : std::nullopt;
    Vibrator::Installed()->Play(Vibrator::Pattern(pattern.begin(), pattern.end()), repeatFrom);
}

void Vibrate::CancelVibrate() {
    if (HasVibrator()) Vibrator::Installed()->Cancel();
}

bool Vibrate::HasVibrator() {
    return Vibrator::Installed() != nullptr;
}
