/*
 * Turns a frame rate into due times, each worked out from the last one.
 */
#include "app/frame_pacer.h"

#include <algorithm>
#include <utility>

FramePacer::Frame FramePacer::Next(Clock::time_point now, int rate) {
    const Clock::duration period =
        rate > 0 ? Clock::duration(std::chrono::seconds(1)) / rate : Clock::duration();
    // At rate 50 with the last frame due at 100 ms, a `now` of 105 gives 120 and 0.02 s, and a
    // `now` of 300 gives 300 and 0.2 s.
    const Clock::time_point due = std::max(m_lastDue + period, now);
    return {due, std::chrono::duration<float>(due - std::exchange(m_lastDue, due)).count()};
}
