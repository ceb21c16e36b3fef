#pragma once

#include <chrono>

/// Measures how long loading took, for the log. Game logic never reads it.
class Stopwatch {
public:
    float Seconds() const { return std::chrono::duration<float>(Clock::now() - m_start).count(); }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point m_start = Clock::now();
};
