#pragma once

#include <cstdint>
#include <span>

/// The bridge to the device's vibrator. Without one, nothing happens.
class Vibrate {
public:
    /// The device's standard buzz.
    static void DoVibrate();
    static void DoVibrate(int64_t milliseconds);
    /// Pauses and buzzes in turn, in milliseconds. The steps from `repeat` on recur until cancelled; -1 is
    /// once.
    static void DoVibrate(std::span<const int64_t> pattern, int repeat);
    static void CancelVibrate();
    static bool HasVibrator();
};
