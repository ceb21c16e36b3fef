/*
 * Turns messages or a byte stream into numbered, acknowledged segments over a datagram output, and
 * incoming datagrams back into ordered data. Send cuts data into m_unsent; WriteData moves it to
 * m_inFlight as the window allows, where it stays until acknowledged. Arriving data waits in
 * m_arrivals until the gaps before it close, then moves to m_ready for Receive. The caller
 * supplies the time and calls Input for datagrams and Update to flush. Times and sequence numbers
 * wrap at 32 bits, so their order is judged by distance, not by size.
 */
#include "engine/net/kcp.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

constexpr uint32_t kMinTimeout = 100;
constexpr uint32_t kNoDelayMinTimeout = 30;
constexpr uint32_t kDeadLinkRetransmissions = 20;
/// A segment sent this often waits for its timeout, however many acknowledgements pass it.
constexpr uint32_t kFastResendLimit = 5;
constexpr size_t kMaxFragments = 256;

}  // namespace

Kcp::Kcp(uint32_t conversation, const KcpSettings& settings, Output output)
    : m_conversation(conversation),
      m_settings(settings),
      m_output(std::move(output)),
      m_timer(settings.noDelay ? kNoDelayMinTimeout : kMinTimeout, settings.interval),
      m_oldestInFlight(settings.firstSequence),
      m_nextExpected(settings.firstSequence) {
    if (settings.mtu <= KcpHeader::kSize)
        throw std::invalid_argument("A KCP datagram must have room for data");
}

// The cast keeps the low 32 bits, so the value wraps about every 49.7 days; differences between
// nearby times stay right.
uint32_t Kcp::Clock() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void Kcp::Send(std::span<const uint8_t> message) {
    const size_t segmentSize = MaxSegmentSize();
    const auto moveInto = [&](Segment& segment) {
        const auto part = message.first(std::min(message.size(), segmentSize - segment.data.size()));
        segment.data.insert(segment.data.end(), part.begin(), part.end());
        message = message.subspan(part.size());
    };
    if (m_settings.stream) {
        // Fills up the last unsent segment first. With segments of 1000 bytes, 900 already there
        // and 250 to send, 100 go into it and 150 into a new one.
        if (!m_unsent.empty()) moveInto(m_unsent.back());
        while (!message.empty()) moveInto(m_unsent.emplace_back());
        return;
    }
    // Rounds up: 2500 bytes in segments of 1000 make 3 fragments, marked 2, 1 and 0. An empty
    // message still takes one segment, so the other side receives it.
    size_t fragments = std::max<size_t>(1, (message.size() + segmentSize - 1) / segmentSize);
    // A message is handed out only once all its fragments are in m_ready, which holds no more than
    // the receive window. The other limit keeps the fragment number within a byte, at most 255.
    if (fragments > std::min<size_t>(m_settings.receiveWindow, kMaxFragments)) {
        throw std::length_error("A KCP message must fit the receive window");
    }
    while (fragments-- > 0) {
        moveInto(m_unsent.emplace_back(Segment{.fragmentsLeft = static_cast<uint8_t>(fragments)}));
    }
}

Kcp::InputResult Kcp::Input(std::span<const uint8_t> datagram, uint32_t now, InputOptions options) {
    if (datagram.size() < KcpHeader::kSize) return InputResult::Truncated;
    const uint32_t oldestBefore = m_oldestInFlight;
    InputResult result = InputResult::Accepted;
    // Segments before a bad one have already taken effect when its error is returned. A rest
    // shorter than a header is ignored.
    while (result == InputResult::Accepted && datagram.size() >= KcpHeader::kSize) {
        result = InputSegment(datagram, now, options.regular);
    }
    // Compared once for the whole datagram, so several acknowledgements in it count as one step of
    // progress.
    if (m_oldestInFlight != oldestBefore) m_congestion.OnProgress(m_remoteWindow);
    if (options.ackAtOnce) {
        WriteAcks();
        EmitDatagram();
    }
    return result;
}

// Takes one segment off the front of the datagram, moving the caller's span past it only when it
// was accepted.
Kcp::InputResult Kcp::InputSegment(std::span<const uint8_t>& datagram, uint32_t now, bool regular) {
    const KcpHeader header = KcpHeader::Read(datagram.first<KcpHeader::kSize>());
    if (header.conversation != m_conversation) return InputResult::OtherConversation;
    // The caller made sure of a whole header, so the subtraction cannot wrap; adding to a huge
    // length could.
    if (header.length > datagram.size() - KcpHeader::kSize) return InputResult::Truncated;

    switch (header.command) {
        case KcpCommand::Data: OnData(header, datagram.subspan(KcpHeader::kSize, header.length)); break;
        case KcpCommand::Ack:
            // An acknowledgement returns the time stamp of the segment it answers, so the
            // difference is the round trip. One dated later than now is not measured.
            if (regular && WrappedDistance(now, header.timeStamp) >= 0) {
                m_timer.AddRoundTrip(now - header.timeStamp);
            }
            OnAck(header);
            break;
        case KcpCommand::WindowQuery: m_owesWindowAnswer = true; break;
        // Nothing more to do: the window travels in the header of every segment and is read below.
        case KcpCommand::WindowAnswer: break;
        default: return InputResult::UnknownCommand;
    }
    if (regular) m_remoteWindow = header.window;
    // Every segment, data included, also acknowledges all that came before nextExpected, which
    // makes up for lost acknowledgements.
    AcknowledgeBelow(header.nextExpected);
    DropAcknowledged();
    datagram = datagram.subspan(KcpHeader::kSize + header.length);
    return InputResult::Accepted;
}

void Kcp::OnData(const KcpHeader& header, std::span<const uint8_t> data) {
    const int32_t distance = WrappedDistance(header.sequence, m_nextExpected);
    // Beyond the window the segment is dropped without an acknowledgement, so the sender has to
    // send it again.
    if (distance >= m_settings.receiveWindow) return;
    // A repeat is acknowledged again: the first acknowledgement may be what was lost.
    m_acksToSend.push_back({header.sequence, header.timeStamp});
    if (distance < 0) return;

    const auto slot = static_cast<size_t>(distance);
    // Slot i belongs to sequence m_nextExpected + i. If 10 is expected and 12 arrives, it goes
    // into slot 2, and slots 0 and 1 stay empty until 10 and 11 come.
    if (slot >= m_arrivals.size()) m_arrivals.resize(slot + 1);
    if (!m_arrivals[slot]) m_arrivals[slot] = Segment{{data.begin(), data.end()}, header.fragmentsLeft};
    MoveArrivalsInOrder();
}

void Kcp::OnAck(const KcpHeader& header) {
    // A sequence already dropped from the queue wraps to a huge index, as 9 - 10 gives 4294967295,
    // and fails the size check below.
    const uint32_t index = header.sequence - m_oldestInFlight;
    if (index >= m_inFlight.size() || m_inFlight[index].acknowledged) return;
    m_inFlight[index].acknowledged = true;
    for (uint32_t earlier = 0; earlier < index; ++earlier) {
        InFlight& flight = m_inFlight[earlier];
        // Only a segment that left after this one's latest copy says anything about that copy.
        if (WrappedDistance(header.timeStamp, flight.sentAt) >= 0) ++flight.skippedAcks;
    }
}

void Kcp::AcknowledgeBelow(uint32_t sequence) {
    const uint32_t count = sequence - m_oldestInFlight;
    // A count equal to the size is valid and acknowledges everything in flight; an older sequence
    // wraps and is ignored.
    if (count > m_inFlight.size()) return;
    for (uint32_t i = 0; i < count; ++i) m_inFlight[i].acknowledged = true;
}

// Removes from the front only. Acknowledged segments behind a gap stay, so that entry i is always
// sequence m_oldestInFlight + i.
void Kcp::DropAcknowledged() {
    for (; !m_inFlight.empty() && m_inFlight.front().acknowledged; ++m_oldestInFlight) m_inFlight.pop_front();
}

void Kcp::MoveArrivalsInOrder() {
    // While m_ready is full, segments stay here and m_nextExpected stands still; Receive calls
    // this again after making room.
    while (!m_arrivals.empty() && m_arrivals.front() && m_ready.size() < m_settings.receiveWindow) {
        m_ready.push_back(std::move(*m_arrivals.front()));
        m_arrivals.pop_front();
        ++m_nextExpected;
    }
}

// Counts up to and including the first segment with no fragments left, or just the front one for a
// stream. 0 means that no whole message is there.
size_t Kcp::SegmentsOfNextMessage() const {
    // A stream has no boundaries to wait for, even when the other side marks them.
    const auto last = std::find_if(m_ready.begin(), m_ready.end(), [this](const Segment& segment) {
        return m_settings.stream || segment.fragmentsLeft == 0;
    });
    return last == m_ready.end() ? 0 : static_cast<size_t>(last - m_ready.begin()) + 1;
}

// An empty message gives 0, and no complete message gives nothing.
std::optional<size_t> Kcp::PeekSize() const {
    const size_t segments = SegmentsOfNextMessage();
    if (segments == 0) return std::nullopt;
    size_t size = 0;
    for (size_t i = 0; i < segments; ++i) size += m_ready[i].data.size();
    return size;
}

bool Kcp::Receive(std::vector<uint8_t>& bytes) {
    size_t segments = SegmentsOfNextMessage();
    if (segments == 0) return false;
    // The other side may have been told of a window of 0 and stopped sending; an unasked answer
    // tells it that there is room again.
    if (m_ready.size() >= m_settings.receiveWindow) m_owesWindowAnswer = true;
    for (; segments > 0; --segments) {
        bytes.insert(bytes.end(), m_ready.front().data.begin(), m_ready.front().data.end());
        m_ready.pop_front();
    }
    MoveArrivalsInOrder();
    return true;
}

void Kcp::Update(uint32_t now) {
    if (Check(now) == now) Flush(now);
}

std::optional<uint32_t> Kcp::Check(uint32_t now) const {
    const bool idle =
        WaitingSegments() == 0 && m_acksToSend.empty() && !m_owesWindowAnswer && m_remoteWindow > 0;
    if (idle) return std::nullopt;
    if (!m_lastFlush || now - *m_lastFlush >= m_settings.interval) return now;

    int32_t wait = WrappedDistance(*m_lastFlush + m_settings.interval, now);
    for (const InFlight& flight : m_inFlight) {
        if (flight.acknowledged) continue;
        wait = std::min(wait, WantsFastResend(flight) ? 0 : WrappedDistance(flight.resendAt, now));
    }
    // With a last flush at 1000, an interval of 10, now at 1004 and a resend due at 1007, the wait
    // is the smaller of 6 and 3, which gives 1007. Anything overdue gives now itself, which Update
    // takes as the sign to flush.
    return now + static_cast<uint32_t>(std::max(wait, 0));
}

void Kcp::Flush(uint32_t now) {
    m_lastFlush = now;
    WriteAcks();
    WriteProbes(now);
    WriteData(now);
    EmitDatagram();
}

void Kcp::WriteAcks() {
    for (const Ack& ack : m_acksToSend) {
        Write({.command = KcpCommand::Ack, .timeStamp = ack.timeStamp, .sequence = ack.sequence});
    }
    m_acksToSend.clear();
}

void Kcp::WriteProbes(uint32_t now) {
    if (m_probe.IsDue(m_remoteWindow == 0, now)) Write({.command = KcpCommand::WindowQuery});
    if (std::exchange(m_owesWindowAnswer, false)) Write({.command = KcpCommand::WindowAnswer});
}

void Kcp::WriteData(uint32_t now) {
    const uint32_t window = UsableWindow();
    // The size includes acknowledged segments behind a gap, so the sequence numbers in flight
    // never span more than the window when new ones join.
    for (; !m_unsent.empty() && m_inFlight.size() < window; m_unsent.pop_front()) {
        m_inFlight.push_back({.segment = std::move(m_unsent.front()), .timeout = m_timer.Timeout()});
    }

    bool timedOut = false;
    bool resentFast = false;
    for (uint32_t i = 0; i < m_inFlight.size(); ++i) {
        InFlight& flight = m_inFlight[i];
        if (flight.acknowledged) continue;
        if (flight.transmissions == 0) {
            // The first copy gets an eighth more time: 200 ms become 225.
            if (!m_settings.noDelay) flight.timeout += flight.timeout / 8;
        } else if (WrappedDistance(now, flight.resendAt) >= 0) {
            flight.timeout = BackedOff(flight.timeout);
            timedOut = true;
        } else if (WantsFastResend(flight)) {
            resentFast = true;
        } else {
            continue;
        }
        Transmit(flight, m_oldestInFlight + i, now);
    }
    // Each kind of loss is reported at most once per flush, however many segments were sent again.
    if (resentFast)
        m_congestion.OnFastResend(static_cast<uint32_t>(m_inFlight.size()), m_settings.fastResend);
    if (timedOut) m_congestion.OnTimeout(window);
}

void Kcp::Transmit(InFlight& flight, uint32_t sequence, uint32_t now) {
    // The count is compared before it grows, so the 21st transmission, which is the 20th repeat,
    // marks the link dead.
    if (flight.transmissions++ >= kDeadLinkRetransmissions) m_linkDead = true;
    // Another fast resend needs new evidence, gathered after this copy left.
    flight.skippedAcks = 0;
    flight.sentAt = now;
    flight.resendAt = now + flight.timeout;
    Write({.fragmentsLeft = flight.segment.fragmentsLeft, .timeStamp = now, .sequence = sequence},
          flight.segment.data);
}

void Kcp::Write(KcpHeader header, std::span<const uint8_t> data) {
    header.conversation = m_conversation;
    // Announces the free room in m_ready, which MoveArrivalsInOrder keeps from exceeding the
    // receive window.
    header.window = static_cast<uint16_t>(m_settings.receiveWindow - m_ready.size());
    header.nextExpected = m_nextExpected;
    header.length = static_cast<uint32_t>(data.size());
    // Segments share a datagram while they fit and are never split; one that would exceed the mtu
    // first sends off what has gathered.
    if (m_datagram.size() + KcpHeader::kSize + data.size() > m_settings.mtu) EmitDatagram();
    header.AppendTo(m_datagram);
    m_datagram.insert(m_datagram.end(), data.begin(), data.end());
}

void Kcp::EmitDatagram() {
    if (m_datagram.empty()) return;
    m_output(m_datagram);
    m_datagram.clear();
}

uint32_t Kcp::UsableWindow() const {
    // With a remote window of 0 no new segment leaves, but those in flight are still repeated.
    const uint32_t window = std::min(SendWindow(), m_remoteWindow);
    return m_settings.congestionControl ? std::min(window, m_congestion.Size()) : window;
}

uint32_t Kcp::BackedOff(uint32_t timeout) const {
    // Without delay the timeout grows by half, 200 to 300 to 450; otherwise it at least doubles,
    // and 200 with a current timer value of 300 becomes 500.
    const uint32_t step = m_settings.noDelay ? timeout / 2 : std::max(timeout, m_timer.Timeout());
    return std::min(timeout + step, RetransmissionTimer::kMaxTimeout);
}

bool Kcp::WantsFastResend(const InFlight& flight) const {
    return m_settings.fastResend > 0 && flight.skippedAcks >= m_settings.fastResend &&
           flight.transmissions <= kFastResendLimit;
}

}  // namespace engine
