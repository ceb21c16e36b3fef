#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// The game's clocks, in seconds. They move only when a frame is stepped, so a test never sleeps for them.
/// Inside a physics step, `Now` and `Delta` are those of the step. Main thread only.
class Time {
public:
    /// Game time, which follows the time scale.
    static float Now() { return static_cast<float>(s_clock.inPhysicsStep ? s_clock.fixedNow : s_clock.now); }
    static float Delta() { return s_clock.inPhysicsStep ? s_clock.fixedDelta : s_clock.delta; }
    /// Real time, which ignores it.
    static float RealNow() { return static_cast<float>(s_clock.realNow); }
    static float RealDelta() { return s_clock.realDelta; }
    static int64_t FrameCount() { return s_clock.frames; }

    static float Scale() { return s_clock.scale; }
    /// Throws `ArgumentError` outside 0..100.
    static void SetScale(float scale);
    /// The game time that one physics step covers.
    static float FixedDelta() { return s_clock.fixedDelta; }
    /// Throws `ArgumentError` below 0.0001.
    static void SetFixedDelta(float seconds);

private:
    friend class World;

    struct Clock {
        double now, realNow, fixedNow;
        float delta, realDelta, fixedDelta, scale;
        int64_t frames;
        bool inPhysicsStep;
    };

    static void Reset();
    static void BeginFrame(float realDelta);
    /// Enters the next physics step if one is due, else leaves the last one.
    static bool NextPhysicsStep();

    static Clock s_clock;
};

/// The date and the time of day. Any thread may read it.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    /// Replaces the system's clock, before any worker reads it. Empty restores it.
    static void SetSource(std::function<TimePoint()> source);
};

}  // namespace engine
