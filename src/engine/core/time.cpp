#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace engine {
namespace {

constexpr float kDefaultFixedDelta = 0.02f;
/// After a stall the game slows down instead of leaping, which would owe ever more physics steps.
constexpr float kLongestFrame = 1 / 3.f;
/// Keeps rounding from putting off a step that is due exactly at the end of a frame.
constexpr double kStepTolerance = 1e-6;

std::function<WallClock::TimePoint()> s_wallSource;

}  // namespace

Time::Clock Time::s_clock{.fixedDelta = kDefaultFixedDelta, .scale = 1};

void Time::SetScale(float scale) {
    if (!(scale >= 0 && scale <= 100)) throw ArgumentError("The time scale must lie in 0..100");
    s_clock.scale = scale;
}

void Time::SetFixedDelta(float seconds) {
    if (!(seconds >= 1e-4f)) throw ArgumentError("A physics step must last at least 0.0001 s");
    s_clock.fixedDelta = seconds;
}

void Time::Reset() {
    s_clock = {.fixedDelta = kDefaultFixedDelta, .scale = 1};
}

void Time::BeginFrame(float realDelta) {
    s_clock.realDelta = realDelta;
    s_clock.realNow += realDelta;
    s_clock.delta = std::min(realDelta, kLongestFrame) * s_clock.scale;
    s_clock.now += s_clock.delta;
    ++s_clock.frames;
}

bool Time::NextPhysicsStep() {
    s_clock.inPhysicsStep = s_clock.fixedNow + s_clock.fixedDelta <= s_clock.now + kStepTolerance;
    if (s_clock.inPhysicsStep) s_clock.fixedNow += s_clock.fixedDelta;
    return s_clock.inPhysicsStep;
}

WallClock::TimePoint WallClock::Now() {
    return s_wallSource ? s_wallSource() : std::chrono::system_clock::now();
}

void WallClock::SetSource(std::function<TimePoint()> source) {
    s_wallSource = std::move(source);
}

}  // namespace engine
