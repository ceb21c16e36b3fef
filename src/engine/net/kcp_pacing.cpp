/*
 * Works out how long to wait before a resend, how many segments may be in flight and when to query
 * a shut window, in three independent classes whose counters move only when their caller reports
 * an event.
 */
#include "engine/net/kcp_pacing.h"

#include <algorithm>

#include "engine/net/kcp_segment.h"

namespace engine {

namespace {

constexpr uint32_t kFirstProbePause = 7'000;
constexpr uint32_t kLongestProbePause = 120'000;

}  // namespace

void RetransmissionTimer::AddRoundTrip(uint32_t roundTrip) {
    // At least 1, because a smoothed value of 0 marks the timer as unmeasured.
    roundTrip = std::clamp(roundTrip, 1u, kMaxTimeout);
    if (m_smoothed == 0) {
        m_smoothed = roundTrip;
        m_deviation = roundTrip / 2;
    } else {
        const uint32_t error = std::max(roundTrip, m_smoothed) - std::min(roundTrip, m_smoothed);
        m_deviation = (3 * m_deviation + error) / 4;
        m_smoothed = (7 * m_smoothed + roundTrip) / 8;
    }
    // With a small granularity and minimum, a first trip of 100 gives deviation 50 and timeout
    // 300; a second of 180 gives 57, smoothed 110 and timeout 338.
    m_timeout = std::clamp(m_smoothed + std::max(m_granularity, 4 * m_deviation), m_minTimeout, kMaxTimeout);
}

void CongestionWindow::OnProgress(uint32_t limit) {
    if (m_size >= limit) return;
    // From the threshold on, a window of 4 needs four calls to become 5.
    if (m_size >= m_slowStartThreshold && ++m_progressAtThisSize < m_size) return;
    m_progressAtThisSize = 0;
    ++m_size;
}

void CongestionWindow::OnFastResend(uint32_t inFlight, uint32_t skippedAcks) {
    m_slowStartThreshold = std::max(inFlight / 2, kMinThreshold);
    m_size = m_slowStartThreshold + skippedAcks;
    m_progressAtThisSize = 0;
}

void CongestionWindow::OnTimeout(uint32_t windowInUse) {
    m_slowStartThreshold = std::max(windowInUse / 2, kMinThreshold);
    m_size = 1;
    m_progressAtThisSize = 0;
}

bool WindowProbe::IsDue(bool windowIsShut, uint32_t now) {
    if (!windowIsShut) {
        m_pause = 0;
        return false;
    }
    const bool justShut = m_pause == 0;
    if (!justShut && WrappedDistance(now, m_dueTime) < 0) return false;
    // The first call on a shut window only starts the pause of 7000 ms; the query after it sets
    // 10500, the next 15750.
    m_pause = justShut ? kFirstProbePause : std::min(m_pause + m_pause / 2, kLongestProbePause);
    m_dueTime = now + m_pause;
    return !justShut;
}

}  // namespace engine
