#pragma once

#include <cstdint>

namespace engine {

/// Turns measured round trips into the time to wait before sending a segment again. All in milliseconds.
class RetransmissionTimer {
public:
    static constexpr uint32_t kMaxTimeout = 60'000;

    /// `granularity` is how often the other side sends its acknowledgements.
    RetransmissionTimer(uint32_t minTimeout, uint32_t granularity)
        : m_minTimeout(minTimeout), m_granularity(granularity) {}

    void AddRoundTrip(uint32_t roundTrip);
    uint32_t Timeout() const { return m_timeout; }

private:
    uint32_t m_minTimeout;
    uint32_t m_granularity;
    uint32_t m_smoothed = 0;  ///< 0 until the first measurement.
    uint32_t m_deviation = 0;
    uint32_t m_timeout = 200;
};

/// How many segments the network is trusted to carry at once: slow start, then linear growth.
class CongestionWindow {
public:
    uint32_t Size() const { return m_size; }

    /// The oldest segment in flight was acknowledged. The window grows no further than `limit`.
    void OnProgress(uint32_t limit);
    void OnFastResend(uint32_t inFlight, uint32_t skippedAcks);
    void OnTimeout(uint32_t windowInUse);

private:
    static constexpr uint32_t kMinThreshold = 2;

    uint32_t m_size = 1;
    uint32_t m_slowStartThreshold = kMinThreshold;
    uint32_t m_progressAtThisSize = 0;
};

/// Decides when to ask a peer whose receive window is shut whether it has opened again.
class WindowProbe {
public:
    /// True when a query is due. The pause between queries grows for as long as the window stays shut.
    bool IsDue(bool windowIsShut, uint32_t now);

private:
    uint32_t m_pause = 0;  ///< 0 while the window is open.
    uint32_t m_dueTime = 0;
};

}  // namespace engine
