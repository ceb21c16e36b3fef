#include "engine/net/kcp.h"

#include <deque>

#include <gmock/gmock.h>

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
    explicit End(const KcpSettings& settings = kFast)
        : kcp(kConversation, settings,
              [this](ByteView datagram) { sent.emplace_back(datagram.begin(), datagram.end()); }) {}

    std::vector<Bytes> Take() { return std::exchange(sent, {}); }

    /// The sequence numbers of one kind among the segments sent since the last call.
    std::vector<uint32_t> Take(KcpCommand command) {
        std::vector<uint32_t> sequences;
        for (const Bytes& datagram : Take()) {
            for (ByteView rest = datagram; !rest.empty();) {
                const KcpHeader header = KcpHeader::Read(rest.first<KcpHeader::kSize>());
                if (header.command == command) sequences.push_back(header.sequence);
                rest = rest.subspan(KcpHeader::kSize + header.length);
            }
        }
        return sequences;
    }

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

    void SendSegments(size_t count) { kcp.Send(Bytes(count * kcp.MaxSegmentSize())); }

    std::vector<Bytes> sent;
    Kcp kcp;
};

TEST(Kcp, SegmentsHaveTheirWireForm) {
    const Bytes data =
        Hex("44 33 22 11 51 00 20 00  00 00 00 00  00 00 00 00  00 00 00 00  04 00 00 00  02 00 07 00");
    End sender, receiver;
    sender.kcp.Send(Hex("02 00"));
    sender.kcp.Send(Hex("07 00"));
    sender.kcp.Flush(0);
    EXPECT_THAT(sender.Take(), ElementsAre(data));

    receiver.kcp.Input(data, 5, {.ackAtOnce = true});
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
    EXPECT_THAT(end.TimesOf(KcpCommand::Data, 0, 1000), ElementsAre(0, 200, 500, 950));

    // A round trip of 50 with a deviation of 25.
    end.Give({.command = KcpCommand::Ack, .window = 32, .timeStamp = 950, .nextExpected = 1}, 1000);
    end.SendSegments(1);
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
    EXPECT_THAT(end.TimesOf(KcpCommand::WindowQuery, 0, 20'000), ElementsAre(7'000, 17'500));
    end.Give({.command = KcpCommand::WindowAnswer, .window = 2}, 20'000);
    end.kcp.Flush(20'000);
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(0, 1));
}

TEST(Kcp, AReceiverTellsItsWindowAndTakesNothingBeyondIt) {
    End end({.stream = true, .receiveWindow = 2});
    for (const uint32_t sequence : {2, 0, 1, 0}) end.Give({.window = 32, .sequence = sequence}, 0);
    end.kcp.Flush(0);
    EXPECT_THAT(end.Take(KcpCommand::Ack), ElementsAre(0, 1, 0));

    Bytes bytes;
    ASSERT_TRUE(end.kcp.Receive(bytes));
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
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(0));
    end.Give({.command = KcpCommand::Ack, .window = 32, .nextExpected = 1}, 1);
    end.kcp.Flush(1);
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(1, 2));
    end.kcp.Flush(1000);
    end.Take();
    end.Give({.command = KcpCommand::Ack, .window = 32, .timeStamp = 1000, .sequence = 1, .nextExpected = 2},
             1001);
    end.kcp.Flush(1001);
    EXPECT_THAT(end.Take(KcpCommand::Data), ElementsAre(3));
}

TEST(Kcp, FaultyDatagramsAreNamed) {
    using enum Kcp::InputResult;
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
        const auto near = [&] { return static_cast<uint32_t>(random() % 80); };
        for (int i = 0; i < 2; ++i) {
            KcpHeader{kConversation, KcpCommand(81 + near() % 4), 0, 32, near(), near(), near(), 1}.AppendTo(
                datagram);
            datagram.push_back(0);
        }
        for (int i = 0; i < 3; ++i) datagram[random() % datagram.size()] = static_cast<uint8_t>(random());
        datagram.resize(random() % (datagram.size() + 1));
        end.kcp.Input(Bytes(datagram), now, {});
        end.kcp.Update(now);
        for (const Bytes& sent : end.Take()) ASSERT_LE(sent.size(), kFast.mtu);
    }
    int held = 0;
    for (Bytes bytes; end.kcp.Receive(bytes);) ++held;
    EXPECT_EQ(held, 2 * kFast.receiveWindow);
}

class KcpOverFaults : public testing::TestWithParam<KcpSettings> {};

TEST_P(KcpOverFaults, EverythingArrivesOnceAndInOrderWhileTheCountersWrap) {
    KcpSettings settings = GetParam();
    settings.firstSequence = UINT32_MAX - 300;
    End sender(settings), receiver(settings);
    std::mt19937 random(7);
    std::deque<size_t> sizes;
    Bytes sent, received;
    for (int i = 0; i < 1000; ++i) {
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
    for (int step = 0; step < 2'000'000 && sender.kcp.WaitingSegments() > 0;
         ++step, now += settings.interval / 2) {
        carry(sender, there, receiver);
        carry(receiver, back, sender);
        while (const auto size = receiver.kcp.PeekSize()) {
            receiver.kcp.Receive(received);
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
