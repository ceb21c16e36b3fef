/*
 * Checks the KCP transport at three levels: exact bytes and times for single rules, random
 * garbage, and long transfers over links that damage the traffic. End wraps a Kcp and collects
 * what it sends; tests either forge the other side's headers with Give, or carry datagrams between
 * two ends or to ForeignPeer. Time is a plain number handed to Update, Flush and Input, so no test
 * waits for a real clock. Taking datagrams empties the shared list, so a look at one kind of
 * segment discards the others.
 */
#include "engine/net/kcp.h"

#include <deque>

#include <gmock/gmock.h>

#include "engine/core/little_endian.h"
#include "support/faulty_link.h"
#include "support/game_server.h"

namespace engine {
namespace {

using support::Hex;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint32_t kConversation = 0x11223344;
constexpr KcpSettings kFast{
    .noDelay = true, .interval = 10, .fastResend = 2, .congestionControl = false, .stream = true};

/// One end, with what it has sent.
struct End {
    // The callback holds this, so an End must stay where it was built. sent is declared before kcp
    // and so outlives it.
    explicit End(const KcpSettings& settings = kFast)
        : kcp(kConversation, settings,
              [this](ByteView datagram) { sent.emplace_back(datagram.begin(), datagram.end()); }) {}

    std::vector<Bytes> Take() { return std::exchange(sent, {}); }

    /// The sequence numbers of one kind among the segments sent since the last call.
    std::vector<uint32_t> Take(KcpCommand command) {
        std::vector<uint32_t> sequences;
        for (const Bytes& datagram : Take()) {
            // A datagram may carry several segments back to back; each header tells how many bytes
            // of data to skip.
            for (ByteView rest = datagram; !rest.empty();) {
                const KcpHeader header = KcpHeader::Read(rest.first<KcpHeader::kSize>());
                if (header.command == command) sequences.push_back(header.sequence);
                rest = rest.subspan(KcpHeader::kSize + header.length);
            }
        }
        return sequences;
    }

    // Forges a segment without data from the other side. The conversation is filled in here, so
    // callers set just the fields they care about.
    void Give(KcpHeader header, uint32_t now) {
        header.conversation = kConversation;
        Bytes datagram;
        header.AppendTo(datagram);
        ASSERT_EQ(kcp.Input(datagram, now, {}), Kcp::InputResult::Accepted);
    }

    /// The times at which a segment of that kind leaves, updating every millisecond.
    std::vector<uint32_t> TimesOf(KcpCommand command, uint32_t from, uint32_t until) {
        std::vector<uint32_t> times;
        for (uint32_t now = from; now <= until; ++now) {
            kcp.Update(now);
            if (!Take(command).empty()) times.push_back(now);
        }
        return times;
    }

    // Whole segments leave no room for joining, so in stream mode too the count is exact.
    void SendSegments(size_t count) { kcp.Send(Bytes(count * kcp.MaxSegmentSize())); }

    std::vector<Bytes> sent;
    Kcp kcp;
};

TEST(Kcp, SegmentsHaveTheirWireForm) {
    // Little-endian throughout: conversation, command 0x51, fragment mark, window 32, time stamp,
    // sequence, next expected and length, then the data. In stream mode the two sends share one
    // segment, hence a length of 4.
    const Bytes data =
        Hex("44 33 22 11 51 00 20 00  00 00 00 00  00 00 00 00  00 00 00 00  04 00 00 00  02 00 07 00");
    End sender, receiver;
    sender.kcp.Send(Hex("02 00"));
    sender.kcp.Send(Hex("07 00"));
    sender.kcp.Flush(0);
    EXPECT_THAT(sender.Take(), ElementsAre(data));

    receiver.kcp.Input(data, 5, {.ackAtOnce = true});
    // Leaves without a flush. The window has dropped from 32 to 31, as the segment still waits to
    // be received, and the next expected sequence is 1.
    const Bytes ack = Hex("44 33 22 11 52 00 1f 00  00 00 00 00  00 00 00 00  01 00 00 00  00 00 00 00");
    EXPECT_THAT(receiver.Take(), ElementsAre(ack));
    EXPECT_EQ(receiver.kcp.PeekSize(), 4);

    sender.kcp.Input(ack, 9, {});
    EXPECT_EQ(sender.kcp.WaitingSegments(), 0);
    EXPECT_EQ(sender.kcp.Check(9), std::nullopt);
}

TEST(Kcp, TheTimeoutFollowsTheRoundTripAndBacksOff) {
    End end;
    end.SendSegments(1);
    // The first wait is 200 and each later one half as long again: 300, then 450.
    EXPECT_THAT(end.TimesOf(KcpCommand::Data, 0, 1000), ElementsAre(0, 200, 500, 950));

    // A round trip of 50 with a deviation of 25.
    end.Give({.command = KcpCommand::Ack, .window = 32, .timeStamp = 950, .nextExpected = 1}, 1000);
    end.SendSegments(1);
    // The timeout is the round trip plus four deviations, 50 + 4 * 25 = 150, and grows by half to
    // 225 after the first repeat.
    EXPECT_THAT(end.TimesOf(KcpCommand::Data, 2000, 2400), ElementsAre(2000, 2150, 2375));

    EXPECT_FALSE(end.kcp.IsLinkDead());
    for (uint32_t minute = 1; minute <= 18; ++minute) end.kcp.Update(minute * 60'000);
    EXPECT_TRUE(end.kcp.IsLinkDead());
}

TEST(Kcp, TwoLaterAcknowledgementsResendAtOnce) {
    End end;
    end.SendSegments(4);
    end.kcp.Flush(0);
    end.Take();
    // The same later segment acknowledged twice counts once, so nothing is resent yet. Segment 2
    // is the second distinct one, and 0 leaves at 2 ms, far ahead of its timeout.
    for (const uint32_t sequence : {1, 1})
        end.Give({.command = KcpCommand::Ack, .window = 32, .sequence = sequence}, 1);
    end.kcp.Update(1);
    EXPECT_THAT(end.Take(), IsEmpty());
    end.Give({.command = KcpCommand::Ack, .window = 32, .sequence = 2}, 2);
    end.kcp.Update(2);
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(0));
}

TEST(Kcp, AShutWindowIsProbedUntilItOpens) {
    End end;
    end.Give({.command = KcpCommand::WindowAnswer, .window = 0}, 0);
    end.SendSegments(5);
    // No data may leave through a shut window, and an answer that opens it could get lost, so the
    // sender asks: after 7 seconds, then after half as long again, 10.5.
    EXPECT_THAT(end.TimesOf(KcpCommand::WindowQuery, 0, 20'000), ElementsAre(7'000, 17'500));
    end.Give({.command = KcpCommand::WindowAnswer, .window = 2}, 20'000);
    end.kcp.Flush(20'000);
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(0, 1));
}

TEST(Kcp, AReceiverTellsItsWindowAndTakesNothingBeyondIt) {
    End end({.stream = true, .receiveWindow = 2});
    // With a window of 2, segment 2 lies beyond it and is dropped without an acknowledgement. The
    // repeated 0 is acknowledged again, since the first acknowledgement may not have arrived.
    for (const uint32_t sequence : {2, 0, 1, 0}) end.Give({.window = 32, .sequence = sequence}, 0);
    end.kcp.Flush(0);
    EXPECT_THAT(end.Take(KcpCommand::Ack), ElementsAre(0, 1, 0));

    Bytes bytes;
    ASSERT_TRUE(end.kcp.Receive(bytes));
    // Taking data out of a full window opens it, which is announced unasked; otherwise the sender
    // would have to wait for its next probe.
    end.kcp.Flush(1);
    EXPECT_EQ(end.Take(KcpCommand::WindowAnswer).size(), 1);
    end.Give({.command = KcpCommand::WindowQuery, .window = 32}, 2);
    end.kcp.Flush(2);
    EXPECT_EQ(end.Take(KcpCommand::WindowAnswer).size(), 1);
}

TEST(Kcp, CongestionControlStartsSlowlyAndFallsBackOnALoss) {
    End end(KcpSettings{});
    end.SendSegments(8);
    end.kcp.Flush(0);
    // The congestion window starts at one segment, and the acknowledgement raises it to two.
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(0));
    end.Give({.command = KcpCommand::Ack, .window = 32, .nextExpected = 1}, 1);
    end.kcp.Flush(1);
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(1, 2));
    // Both outstanding segments time out here, and the window falls back to one. The next
    // acknowledgement raises it to two, of which segment 2 still takes one, leaving room for 3
    // alone.
    end.kcp.Flush(1000);
    end.Take();
    end.Give({.command = KcpCommand::Ack, .window = 32, .timeStamp = 1000, .sequence = 1, .nextExpected = 2},
             1001);
    end.kcp.Flush(1001);
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(3));
}

TEST(Kcp, FaultyDatagramsAreNamed) {
    using enum Kcp::InputResult;
    // Fills a header from the fragment mark up to the length, so that each case varies just the
    // command, the conversation, the length or the data.
    const std::string rest = " 00 20 00  00 00 00 00  00 00 00 00  00 00 00 00 ";
    const std::pair<std::string, Kcp::InputResult> cases[] = {
        {"44 33 22 11 51" + rest + "00 00 00", Truncated},
        {"44 33 22 11 51" + rest + "02 00 00 00 07", Truncated},
        {"44 33 22 11 51" + rest + "ff ff ff ff 07", Truncated},
        {"45 33 22 11 51" + rest + "00 00 00 00", OtherConversation},
        {"44 33 22 11 55" + rest + "00 00 00 00", UnknownCommand},
    };
    End end;
    for (const auto& [datagram, result] : cases)
        EXPECT_EQ(end.kcp.Input(Hex(datagram), 0, {}), result) << datagram;
    EXPECT_EQ(end.kcp.PeekSize(), std::nullopt);
    EXPECT_THROW(End(KcpSettings{}).SendSegments(33), std::length_error);
}

TEST(Kcp, MangledDatagramsNeverOverfillTheWindow) {
    std::mt19937 random(1);
    End end;
    end.SendSegments(40);
    for (uint32_t now = 0; now < 50'000; ++now) {
        Bytes datagram;
        // Small numbers fall close to the 40 segments waiting and to the window, so many forged
        // headers look plausible and get past the first checks.
        const auto near = [&] { return static_cast<uint32_t>(random() % 80); };
        for (int i = 0; i < 2; ++i) {
            // Braces evaluate their arguments from left to right, so the fixed seed gives the same
            // datagrams in each run. The length of 1 belongs to the byte pushed next.
            KcpHeader{kConversation, KcpCommand(81 + near() % 4), 0, 32, near(), near(), near(), 1}.AppendTo(
                datagram);
            datagram.push_back(0);
        }
        for (int i = 0; i < 3; ++i) datagram[random() % datagram.size()] = static_cast<uint8_t>(random());
        // Cuts anywhere from nothing to the full length, in the middle of a header too.
        datagram.resize(random() % (datagram.size() + 1));
        end.kcp.Input(Bytes(datagram), now, {});
        end.kcp.Update(now);
        for (const Bytes& sent : end.Take()) ASSERT_LE(sent.size(), kFast.mtu);
    }
    int held = 0;
    for (Bytes bytes; end.kcp.Receive(bytes);) ++held;
    // Nothing was received during the 50,000 rounds, yet what can be taken out is exactly two
    // windows' worth.
    EXPECT_EQ(held, 2 * kFast.receiveWindow);
}

/// An echo server that shares no code with `Kcp` and uses the protocol's freedom differently: it keeps only
/// the next segment, acknowledges only the last of a datagram, sends large segments with fragment marks and
/// beyond our window, resends all of them on a fixed beat, and shuts its window now and then.
class ForeignPeer {
public:
    void Input(ByteView rest) {
        while (!rest.empty()) {
            ASSERT_EQ(Word(rest, 0), kConversation);
            const uint8_t command = rest[4];
            ASSERT_TRUE(command >= 81 && command <= 84);
            const ByteView data = rest.subspan(24, Word(rest, 20));
            // Datagrams may arrive out of order, so an older one must not move this back.
            m_acknowledged = std::max(m_acknowledged, Word(rest, 16));
            if (command == 81) OnData(Word(rest, 8), Word(rest, 12), data);
            // A query is what reopens the window after OnData has shut it, and just to 3, which
            // keeps the sender short of room.
            if (command == 83) {
                m_window = 3;
                m_out.push_back(Segment(84, 0, 0, 0));
            }
            rest = rest.subspan(24 + data.size());
        }
        if (!m_ack.empty()) m_out.push_back(std::exchange(m_ack, {}));
    }

    std::vector<Bytes> Update(uint32_t now) {
        // On each beat of 200 ms sends again whatever isn't acknowledged. The fragment mark counts
        // down 2, 1, 0, telling how many parts of the message still follow.
        for (uint32_t i = m_acknowledged; now % 200 == 0 && i < m_echo.size(); m_sent = ++i)
            m_out.push_back(Segment(81, 2 - i % 3, now + kClockOffset, i, m_echo[i]));
        return std::exchange(m_out, {});
    }

private:
    // Sets this clock far apart from the other side's, so its stamps are of use only when echoed
    // back.
    static constexpr uint32_t kClockOffset = 0x9000'0000;
    static constexpr size_t kSegmentSize = 4000;

    static uint32_t Word(ByteView bytes, size_t at) { return LoadLittleEndian<uint32_t>(&bytes[at]); }

    void OnData(uint32_t timeStamp, uint32_t sequence, ByteView data) {
        // A segment after a gap is dropped and not acknowledged, so the sender must repeat it. An
        // older one falls through to the acknowledgement below, but its data isn't echoed twice.
        if (sequence > m_next) return;
        if (sequence == m_next) {
            if (++m_next % 60 == 0) m_window = 0;
            // Data joins the last segment until that has left or holds 4,000 bytes. While the list
            // is empty both counts are 0, so back() is not reached.
            if (m_sent == m_echo.size() || m_echo.back().size() >= kSegmentSize) m_echo.emplace_back();
            m_echo.back().insert(m_echo.back().end(), data.begin(), data.end());
        }
        m_ack = Segment(82, 0, timeStamp, sequence);
    }

    Bytes Segment(uint32_t command, uint32_t left, uint32_t time, uint32_t sequence,
                  ByteView data = {}) const {
        Bytes bytes;
        // The second word packs command, fragment mark and window: 82, 0 and 128 become
        // 0x00800052.
        for (const uint32_t word : {kConversation, command | left << 8 | m_window << 16, time, sequence,
                                    m_next, static_cast<uint32_t>(data.size())})
            AppendLittleEndian(bytes, word);
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    }

    uint32_t m_next = 0;
    uint32_t m_window = 128;
    uint32_t m_acknowledged = 0;
    std::vector<Bytes> m_echo;
    size_t m_sent = 0;  ///< So many of them have left, and must stay as they are.
    Bytes m_ack;
    std::vector<Bytes> m_out;
};

TEST(Kcp, TalksToAPeerThatBehavesDifferently) {
    std::mt19937 random(3);
    Bytes sent(400'000), received;
    for (uint8_t& byte : sent) byte = static_cast<uint8_t>(random());
    End end;
    end.kcp.Send(sent);

    ForeignPeer peer;
    support::FaultyLink there(0.05, 1), back(0.05, 2);
    // The time limit turns a stalled transfer into a failure. Steps of 10 from zero also land on
    // the peer's beats of 200.
    for (uint32_t now = 0; now < 10'000'000 && received.size() < sent.size(); now += 10) {
        end.kcp.Update(now);
        for (const Bytes& datagram : end.Take()) {
            for (const Bytes& arriving : there.Pass(datagram)) peer.Input(arriving);
        }
        for (const Bytes& datagram : peer.Update(now)) {
            for (const Bytes& arriving : back.Pass(datagram))
                ASSERT_EQ(end.kcp.Input(arriving, now, {}), Kcp::InputResult::Accepted);
        }
        while (end.kcp.Receive(received)) continue;
    }
    EXPECT_TRUE(received == sent);
}

class KcpOverFaults : public testing::TestWithParam<KcpSettings> {};

TEST_P(KcpOverFaults, EverythingArrivesOnceAndInOrderWhileTheCountersWrap) {
    KcpSettings settings = GetParam();
    // The sequence wraps after 301 segments, and the clock, started 500 before its end, soon after
    // the transfer begins; both must be compared by difference, not by size.
    settings.firstSequence = UINT32_MAX - 300;
    End sender(settings), receiver(settings);
    std::mt19937 random(7);
    std::deque<size_t> sizes;
    Bytes sent, received;
    for (int i = 0; i < 1000; ++i) {
        // Each fiftieth message may reach 40,000 bytes and so needs many segments; the others stay
        // below 1,500.
        Bytes message(random() % (i % 50 == 0 ? 40'000 : 1'500));
        for (uint8_t& byte : message) byte = static_cast<uint8_t>(random());
        sender.kcp.Send(message);
        sizes.push_back(message.size());
        sent.insert(sent.end(), message.begin(), message.end());
    }

    support::FaultyLink there(0.2, 1), back(0.2, 2);
    uint32_t now = UINT32_MAX - 500;
    const auto carry = [&](End& from, support::FaultyLink& link, End& to) {
        from.kcp.Update(now);
        for (const Bytes& datagram : from.Take()) {
            for (const Bytes& arriving : link.Pass(datagram)) to.kcp.Input(arriving, now, {});
        }
    };
    // Counts steps, because now wraps and can't serve as a limit. It ends once the sender has
    // nothing left unacknowledged.
    for (int step = 0; step < 2'000'000 && sender.kcp.WaitingSegments() > 0;
         ++step, now += settings.interval / 2) {
        carry(sender, there, receiver);
        carry(receiver, back, sender);
        while (const auto size = receiver.kcp.PeekSize()) {
            receiver.kcp.Receive(received);
            // A stream keeps no message bounds, so sizes are compared in message mode only; the
            // bytes are compared in both.
            if (settings.stream) continue;
            ASSERT_EQ(size, sizes.at(0));
            sizes.pop_front();
        }
    }
    EXPECT_TRUE(received == sent);
}

INSTANTIATE_TEST_SUITE_P(Modes, KcpOverFaults, testing::Values(kFast, KcpSettings{}));

}  // namespace
}  // namespace engine
