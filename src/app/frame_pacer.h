#pragma once

#include <chrono>

/// Spaces frames evenly. Each is due one period after the last was due, not after it ended, so that neither
/// the work nor a late wake-up adds up; a run that has fallen behind goes on from now instead of rushing.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        Clock::time_point due;
        /// What it covers: exactly one period while the run keeps up.
        float seconds;
    };

    explicit FramePacer(Clock::time_point start) : m_lastDue(start) {}

    /// A `rate` of 0 makes every frame due at once.
    Frame Next(Clock::time_point now, int rate);

private:
    Clock::time_point m_lastDue;
};
