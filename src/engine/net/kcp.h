#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/net/kcp_pacing.h"
#include "engine/net/kcp_segment.h"

namespace engine {

struct KcpSettings {
    bool noDelay = false;  ///< Resend after 30 ms at the earliest instead of 100, and back off more gently.
    uint32_t interval = 100;  ///< Milliseconds between the flushes of `Update`.
    uint32_t fastResend = 0;  ///< Resend a segment once this many later ones were acknowledged; 0 is off.
    bool congestionControl = true;
    bool stream = false;  ///< Keep no boundaries between messages, and fill every segment.
    uint32_t mtu = 1400;
    uint16_t sendWindow = 32;
    uint16_t receiveWindow = 32;
    uint32_t firstSequence = 0;  ///< Both sides must agree on it; every other implementation uses 0.
};

/// One end of a KCP conversation: reliable, ordered delivery over datagrams that may be lost, repeated or
/// reordered. It owns no socket and reads no clock: datagrams come in through `Input` and leave through the
/// output callback, and `now` is any millisecond counter, which may wrap. For one thread at a time.
class Kcp {
public:
    /// Receives each outgoing datagram. It must not call back into this object.
    using Output = std::function<void(std::span<const uint8_t>)>;

    struct InputOptions {
        /// False for a datagram that is late by design, which tells nothing of round trip and window.
        bool regular = true;
        bool ackAtOnce = false;  ///< Acknowledge now instead of with the next flush.
    };
    enum class InputResult { Accepted, Truncated, OtherConversation, UnknownCommand };

    Kcp(uint32_t conversation, const KcpSettings& settings, Output output);

    /// The steady clock in the form `now` takes.
    static uint32_t Clock();

    /// Queues a message for the next flush. Outside stream mode it throws `std::length_error` for one with
    /// more segments than a receive window holds, since that could never be put together again.
    void Send(std::span<const uint8_t> message);
    /// Takes in a datagram. The segments in front of a faulty one still count.
    InputResult Input(std::span<const uint8_t> datagram, uint32_t now, InputOptions options);
    /// The size of the next message, once all of it has arrived.
    std::optional<size_t> PeekSize() const;
    /// Appends the next complete message to `bytes`; false when there is none.
    bool Receive(std::vector<uint8_t>& bytes);

    /// Flushes when `Check` says that it is time.
    void Update(uint32_t now);
    /// When `Update` next has work, never before `now`; nothing when only `Send` or `Input` can make any.
    std::optional<uint32_t> Check(uint32_t now) const;
    /// Sends acknowledgements, window probes, what the windows admit, and what is overdue.
    void Flush(uint32_t now);

    /// Segments that are queued or not yet acknowledged.
    size_t WaitingSegments() const { return m_unsent.size() + m_inFlight.size(); }
    uint32_t SendWindow() const { return m_settings.sendWindow; }
    uint32_t RemoteWindow() const { return m_remoteWindow; }
    size_t MaxSegmentSize() const { return m_settings.mtu - KcpHeader::kSize; }
    /// True once one segment has been sent again 20 times in vain. Sending goes on regardless.
    bool IsLinkDead() const { return m_linkDead; }

private:
    struct Segment {
        std::vector<uint8_t> data;
        uint8_t fragmentsLeft = 0;
    };
    struct InFlight {
        Segment segment;
        bool acknowledged = false;
        uint32_t transmissions = 0;
        uint32_t skippedAcks = 0;
        uint32_t sentAt = 0;
        uint32_t timeout = 0;
        uint32_t resendAt = 0;
    };
    struct Ack {
        uint32_t sequence;
        uint32_t timeStamp;
    };

    InputResult InputSegment(std::span<const uint8_t>& datagram, uint32_t now, bool regular);
    void OnData(const KcpHeader& header, std::span<const uint8_t> data);
    void OnAck(const KcpHeader& header);
    void AcknowledgeBelow(uint32_t sequence);
    void DropAcknowledged();
    void MoveArrivalsInOrder();
    size_t SegmentsOfNextMessage() const;

    void WriteAcks();
    void WriteProbes(uint32_t now);
    void WriteData(uint32_t now);
    void Transmit(InFlight& flight, uint32_t sequence, uint32_t now);
    void Write(KcpHeader header, std::span<const uint8_t> data = {});
    void EmitDatagram();
    uint32_t UsableWindow() const;
    uint32_t BackedOff(uint32_t timeout) const;
    bool WantsFastResend(const InFlight& flight) const;

    uint32_t m_conversation;
    KcpSettings m_settings;
    Output m_output;
    RetransmissionTimer m_timer;
    CongestionWindow m_congestion;
    WindowProbe m_probe;

    std::deque<Segment> m_unsent;
    std::deque<InFlight> m_inFlight;  ///< Consecutive sequence numbers from `m_oldestInFlight` on.
    uint32_t m_oldestInFlight;
    uint32_t m_remoteWindow = 32;
    bool m_linkDead = false;

    std::deque<Segment> m_ready;  ///< In order, waiting for `Receive`.
    std::deque<std::optional<Segment>>
        m_arrivals;  ///< One slot per sequence number from `m_nextExpected` on.
    uint32_t m_nextExpected;
    std::vector<Ack> m_acksToSend;
    bool m_owesWindowAnswer = false;

    std::optional<uint32_t> m_lastFlush;
    std::vector<uint8_t> m_datagram;
};

}  // namespace engine
