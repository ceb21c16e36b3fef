/*
 * Checks how messages are framed and how the TCP and KCP channels and the client socket on top of
 * them carry the frames, against servers on the same machine. A recorder turns callbacks, which
 * may come from other threads, into lists of events and frames, and the tests wait on those lists.
 * Expected frames are written as raw bytes. Much of the checking is about endings: each connection
 * must report its end once, whoever causes it, and a channel must be usable again afterwards.
 */
#include <atomic>
#include <condition_variable>
#include <random>

#include <gmock/gmock.h>

#include "net/channels/client_socket.h"
#include "net/channels/protocol_channel.h"
#include "support/game_server.h"

namespace {

using namespace std::chrono_literals;
using engine::Bytes;
using engine::SocketType;
using support::GameServer;
using support::Hex;
using support::ServerSocket;
using testing::ElementsAre;
using testing::IsEmpty;
using State = ServerConnection::EnumState;

constexpr const char* kLoopback = "127.0.0.1";

/// Notes what a connection reports. A message is noted as the frame that it came in.
class Recorder {
public:
    // The callbacks refer to this recorder, so it must outlive the connection. The fixtures
    // declare it before the channel, which is therefore destroyed first.
    void Watch(ServerConnection& connection) {
        connection.recvCallback.Add([this](uint32_t id, const std::shared_ptr<ByteStream>& body) {
            // Packed again, the message can be compared directly with the bytes that were sent.
            Note(m_frames, ProtocolChannel::PackMessage(static_cast<uint16_t>(id), body->ToArray()));
        });
        connection.errCallback.Add([this](NetworkReason reason) {
            Note(m_events,
                 std::array{"none", "recv error", "send error", "connect error"}[static_cast<int>(reason)]);
        });
        connection.disconnectCallback.Add([this] { Note(m_events, "disconnected"); });
    }

    /// Each waits until there are that many, and takes all there are.
    std::vector<std::string> Events(size_t count) { return Take(m_events, count); }
    std::vector<Bytes> Frames(size_t count) { return Take(m_frames, count); }

    const ServerConnection::ConnectCallback onConnect = [this](bool ok) {
        Note(m_events, ok ? "connected" : "failed");
    };

private:
    void Note(auto& list, auto entry) {
        const std::lock_guard lock(m_mutex);
        list.emplace_back(std::move(entry));
        m_changed.notify_all();
    }

    template <class T>
    std::vector<T> Take(std::vector<T>& list, size_t count) {
        // After five minutes it returns what there is, so something missing shows up as a failed
        // comparison and not as a hang. A count of zero does not wait at all. The list is left
        // empty, so the next call sees only what came later.
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 5min, [&] { return list.size() >= count; });
        return std::exchange(list, {});
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    std::vector<Bytes> m_frames;
};

/// 10,000 frames, mostly small; the first is the largest there is, and the second is empty.
std::vector<Bytes> MixedFrames() {
    // The fixed seed makes each call return the same frames.
    std::mt19937 random(3);
    std::vector<Bytes> frames;
    for (uint16_t id = 0; id < 10'000; ++id) {
        // Ids 1000, 2000 and so on up to 9000 may have a body of nearly any size; the others stay
        // below 40 bytes.
        Bytes body(id == 0   ? Frame::kMaxBodySize
                   : id == 1 ? 0
                             : random() % (id % 1000 == 0 ? Frame::kMaxBodySize : 40));
        for (uint8_t& byte : body) byte = static_cast<uint8_t>(random());
        frames.push_back(ProtocolChannel::PackMessage(id, body));
    }
    return frames;
}

TEST(Frame, HasASizeAnIdAndABody) {
    // The size counts the two bytes of the id and the body, here 2 + 3 = 5. Both numbers have
    // their low byte first.
    EXPECT_EQ(ProtocolChannel::PackMessage(7, Hex("aa bb cc")), Hex("05 00 07 00 aa bb cc"));
    EXPECT_EQ(ProtocolChannel::PackMessage(0x1234, {}), Hex("02 00 34 12"));
    // With the id the size would be 65,536, one more than its two bytes can hold.
    EXPECT_THROW(ProtocolChannel::PackMessage(7, Bytes(65'534)), engine::ArgumentError);
}

TEST(Frame, IsReadWholeWhenCutAtEveryByte) {
    FrameReader reader;
    for (const Bytes& bytes : MixedFrames()) {
        for (const uint8_t& byte : bytes) {
            // One reader serves all the frames, so a byte left over from one would spoil the next.
            // No frame may come out before its last byte is in.
            ASSERT_FALSE(reader.Next());
            reader.Append({&byte, 1});
        }
        ASSERT_EQ(reader.Next().value().Pack(), bytes);
    }
}

TEST(Frame, RandomBytesGiveFramesUpToAnInvalidSize) {
    std::mt19937 random(5);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes input(random() % 200), framed;
        // More than half of the bytes are zero and the rest are below 8, so small sizes turn up
        // often, both valid ones and the invalid 0 and 1.
        for (uint8_t& byte : input) byte = static_cast<uint8_t>(random() % 2 * (random() % 8));
        FrameReader reader;
        reader.Append(input);
        try {
            while (const auto frame = reader.Next())
                std::ranges::copy(frame->Pack(), std::back_inserter(framed));
        } catch (const FrameError&) {
            ++refused;
            // What was framed so far is as long as what was read, so its length is the place of
            // the refused size in the input.
            ASSERT_LT(input.at(framed.size()) + 256 * input.at(framed.size() + 1), 2);
        }
        ASSERT_TRUE(std::equal(framed.begin(), framed.end(), input.begin()));
    }
    // Makes sure that the refusal above was reached at all.
    EXPECT_GT(refused, 0);
}

class TcpChannelTest : public testing::Test {
protected:
    TcpChannelTest() { recorder.Watch(channel); }

    ServerSocket Connect() {
        listener.Listen();
        channel.Connect(kLoopback, listener.Port(), recorder.onConnect);
        // The system completes a connection once the listener's queue has it, so this event does
        // not depend on Accept.
        EXPECT_THAT(recorder.Events(1), ElementsAre("connected"));
        return listener.Accept();
    }

    // It has its port from the start but listens only after Listen, so until then a connection to
    // it is refused.
    const ServerSocket listener{SocketType::Stream};
    Recorder recorder;
    TcpChannel channel;
};

TEST_F(TcpChannelTest, FramesSentByteByByteArriveInOrder) {
    const ServerSocket server = Connect();
    const std::vector<Bytes> frames = MixedFrames();
    for (const Bytes& frame : frames) {
        for (const uint8_t& byte : frame) ASSERT_TRUE(server.Send({&byte, 1}));
    }
    // Compared outside the matcher, so that a failure does not print ten thousand frames.
    EXPECT_TRUE(recorder.Frames(frames.size()) == frames);
}

TEST_F(TcpChannelTest, ASendLargerThanTheSocketsBufferIsWrittenWhole) {
    const ServerSocket server = Connect();
    const Bytes bytes(16 << 20, 7);
    // The send cannot finish before the server reads, because 16 MiB do not fit into the buffers.
    // It needs a thread of its own, which is joined at the end of the test.
    const std::jthread sender([&] { EXPECT_EQ(channel.SendMessage(bytes), bytes.size()); });
    EXPECT_TRUE(server.Receive(bytes.size()) == bytes);
}

TEST_F(TcpChannelTest, EachWayOfEndingIsReportedOnce) {
    // The server's end is a temporary and closes after this statement. The second frame claims 9
    // bytes but brings only one, and this unfinished rest is dropped without an error.
    Connect().Send(Hex("02 00 07 00  09 00 08"));
    EXPECT_THAT(recorder.Events(1), ElementsAre("disconnected"));
    EXPECT_THAT(recorder.Frames(1), ElementsAre(Hex("02 00 07 00")));

    Connect().ResetOnClose();
    EXPECT_THAT(recorder.Events(2), ElementsAre("recv error", "disconnected"));

    // The channel refuses a size of 0, and the valid frame behind it is no longer delivered, as
    // the last look at the frames shows.
    Connect().Send(Hex("00 00 07 00  02 00 07 00"));
    EXPECT_THAT(recorder.Events(2), ElementsAre("recv error", "disconnected"));

    const ServerSocket server = Connect();
    // A connect on an open connection reports nothing, and neither does the second close, so one
    // event remains. It is there without waiting, because Close reports before it returns.
    channel.Connect(kLoopback, listener.Port(), recorder.onConnect);
    channel.Close();
    channel.Close();
    EXPECT_THAT(server.Receive(1), IsEmpty());
    EXPECT_THAT(recorder.Events(0), ElementsAre("disconnected"));
    EXPECT_THAT(recorder.Frames(0), IsEmpty());
    EXPECT_EQ(channel.State(), State::kNone);
}

TEST_F(TcpChannelTest, SendingToAServerThatHasGoneIsAnErrorAndNoSignal) {
    // The receive thread is held up, so that the sender is the one to find out.
    std::atomic<bool> release = false;
    // Added after the recorder's callback, so the frame is already noted when the thread stops
    // here.
    channel.recvCallback.Add([&](uint32_t, const auto&) { release.wait(false); });
    Connect().Send(Hex("02 00 07 00"));
    recorder.Frames(1);
    // The first sends may still succeed, since the system learns of the closed peer only from its
    // answer to them.
    for (int failures = 0; failures < 2;) failures += channel.SendMessage(Bytes(100)) == 0;
    EXPECT_THAT(recorder.Events(2), ElementsAre("send error", "send error"));
    EXPECT_TRUE(channel.IsConnected());
    release = true;
    release.notify_all();
    // The callback refers to the local flag, so the channel is closed while the flag still exists.
    channel.Close();
}

TEST_F(TcpChannelTest, AFailedConnectLeavesItReadyForAnother) {
    // No host, a port above 65,535, and a port on which nobody listens yet.
    const std::pair<const char*, int> cases[] = {{"", 80}, {kLoopback, 70'000}, {kLoopback, listener.Port()}};
    for (const auto& [host, port] : cases) {
        channel.Connect(host, port, recorder.onConnect);
        EXPECT_THAT(recorder.Events(2), ElementsAre("failed", "connect error")) << host << port;
        while (channel.State() != State::kNone) std::this_thread::yield();
    }
    listener.Listen();
    channel.Connect("localhost", listener.Port(), recorder.onConnect);
    EXPECT_THAT(recorder.Events(1), ElementsAre("connected"));
}

TEST_F(TcpChannelTest, ACallbackMayCloseAndConnectAgain) {
    // This runs while the channel is delivering a frame. The second frame was sent along with the
    // first but belongs to the closed connection, so it must not appear.
    channel.recvCallback.Add([this](uint32_t, const auto&) {
        channel.Close();
        channel.Connect(kLoopback, listener.Port(), recorder.onConnect);
    });
    const ServerSocket first = Connect();
    first.Send(Hex("02 00 07 00  02 00 08 00"));
    EXPECT_THAT(recorder.Events(2), ElementsAre("disconnected", "connected"));
    EXPECT_THAT(recorder.Frames(1), ElementsAre(Hex("02 00 07 00")));
    channel.SendMessage(Hex("aa"));
    // The listener's next connection is the one made inside the callback, and the bytes must
    // arrive there.
    EXPECT_EQ(listener.Accept().Receive(1), Hex("aa"));
}

class KcpChannelTest : public testing::Test {
protected:
    void Connect(int port) {
        recorder.Watch(channel);
        channel.Connect(kLoopback, port, recorder.onConnect);
        // Datagrams need no handshake, so the connection is reported before Connect returns and
        // nothing has to be waited for.
        ASSERT_THAT(recorder.Events(0), ElementsAre("connected"));
    }

    Recorder recorder;
    KcpChannel channel;
};

TEST_F(KcpChannelTest, FramesSurviveLossDuplicationAndReordering) {
    // The server sends back what it gets, so the same frames must return in the same order
    // although a fifth of the chances go to faults.
    const GameServer server(SocketType::Datagram, {.faultChance = 0.2});
    Connect(server.Port());
    const std::vector<Bytes> frames = MixedFrames();
    for (const Bytes& frame : frames) channel.SendMessage(frame);
    EXPECT_TRUE(recorder.Frames(frames.size()) == frames);
    channel.Close();
    EXPECT_THAT(recorder.Frames(0), IsEmpty());
    EXPECT_THAT(recorder.Events(0), ElementsAre("disconnected"));
}

TEST_F(KcpChannelTest, ADatagramOfAnotherConversationDisconnects) {
    const ServerSocket server(SocketType::Datagram);
    Connect(server.Port());
    EXPECT_EQ(channel.SendMessage(Hex("02 00 07 00")), 0);
    Bytes datagram = server.AcceptDatagram();
    // Sent back unchanged, the channel's own datagram passes as one from the server and delivers
    // its frame.
    server.Send(datagram);
    EXPECT_THAT(recorder.Frames(1), ElementsAre(Hex("02 00 07 00")));
    // A KCP segment begins with the number of its conversation, so changing the first byte makes
    // it belong to another.
    ++datagram[0];
    server.Send(datagram);
    EXPECT_THAT(recorder.Events(1), ElementsAre("disconnected"));
}

TEST_F(KcpChannelTest, AServerThatRefusesDatagramsDisconnects) {
    // Connected elsewhere, the socket keeps its port from other tests and yet refuses the channel.
    const engine::Socket refusing(engine::Endpoint::Parse(kLoopback, 9).value(), SocketType::Datagram);
    Connect(refusing.LocalEndpoint().Port());
    // A refusal can only come back in answer to a datagram, so one has to be sent before the
    // channel can notice.
    channel.SendMessage(Hex("02 00 07 00"));
    EXPECT_THAT(recorder.Events(1), ElementsAre("disconnected"));
}

class ClientSocketTest : public testing::TestWithParam<NetworkProtocol> {
protected:
    ClientSocketTest() { recorder.Watch(client); }

    const SocketType type = GetParam() == NetworkProtocol::TCP ? SocketType::Stream : SocketType::Datagram;
    Recorder recorder;
    ClientSocket client;
};

TEST_P(ClientSocketTest, TalksOverBothAddressFamilies) {
    // The client wants an address and throws on a host name, whereas the TCP channel above
    // connects to "localhost".
    EXPECT_THROW(client.Connect("localhost", 1, recorder.onConnect, GetParam()), engine::ArgumentError);
    // There is no connection yet. This must not report anything, as the first event expected below
    // is "connected".
    client.SendPacket(7, Hex("aa"));
    // As a std::string the address is compared with kLoopback by its text and not by its pointer.
    for (const std::string address : {kLoopback, "::1"}) {
        if (!ServerSocket::CanBind(address)) GTEST_SKIP() << "This machine has no " << address;
        const GameServer server(type, {.address = address});
        // The second round passes no callback and still expects "connected", so the client has to
        // keep the one from the first round.
        client.Connect(address, server.Port(), address == kLoopback ? recorder.onConnect : nullptr,
                       GetParam());
        ASSERT_THAT(recorder.Events(1), ElementsAre("connected"));
        EXPECT_EQ(client.LocalAddress()->Address(), address);

        EXPECT_THROW(client.SendPacket(7, Bytes(65'534)), engine::ArgumentError);
        // Without a body nothing is sent, so the only frame that comes back is the one with id 8.
        client.SendPacket(7, std::nullopt);
        client.SendPacket(8, Hex("bb"));
        EXPECT_THAT(recorder.Frames(1), ElementsAre(Hex("03 00 08 00 bb")));
        client.Stop();
        EXPECT_THAT(recorder.Events(0), ElementsAre("disconnected"));
    }
}

TEST_P(ClientSocketTest, ASizeOfZeroIsAnEmptyBodyAndOneIsInvalid) {
    // The first frame has size 0 and is taken as id 7 with an empty body, which the recorder packs
    // with size 2. The second has size 1, too small for its own id, and ends the connection.
    const GameServer server(type, {.reply = [](auto) { return Hex("00 00 07 00  01 00 08 00"); }});
    client.Connect(kLoopback, server.Port(), recorder.onConnect, GetParam());
    recorder.Events(1);
    client.SendPacket(1, Bytes());
    EXPECT_THAT(recorder.Events(2), ElementsAre("recv error", "disconnected"));
    EXPECT_THAT(recorder.Frames(0), ElementsAre(Hex("02 00 07 00")));
}

TEST_P(ClientSocketTest, TwoClosersAndASenderEndEachConnectionOnce) {
    const GameServer server(type);
    for (int round = 0; round < 1000; ++round) {
        client.Connect(kLoopback, server.Port(), recorder.onConnect, GetParam());
        {
            // Both threads are joined at the end of this block, so whatever they cause has been
            // reported before the events are read.
            const std::jthread sender([&] { client.SendPacket(7, Hex("aa")); });
            const std::jthread closer([&] { client.Close(); });
            client.Close();
        }
        std::vector<std::string> events = recorder.Events(0);
        // Whether the sender meets a closing connection depends on timing, so its error may be
        // there or not. What remains must be either a failed connect or one connect with one
        // disconnect.
        std::erase(events, "send error");
        ASSERT_THAT(events, testing::AnyOf(ElementsAre("failed"), ElementsAre("connected", "disconnected")));
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, ClientSocketTest,
                         testing::Values(NetworkProtocol::KCP, NetworkProtocol::TCP));

}  // namespace
