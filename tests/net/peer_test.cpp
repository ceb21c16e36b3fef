/*
 * Drives a NetworkPeer against loopback sockets and hand-posted messages and checks what it
 * reports. The fixture subscribes to six event ids on the cross-context bus and writes what it
 * hears as text into one shared list. A test connects or posts, lets the world step or calls
 * Polling, then compares that list whole, so an extra or misplaced event fails as well. The last
 * test ends connections at uneven moments and compares the process's descriptors and threads with
 * a baseline.
 */
#include <filesystem>

#include "framework/core/event_buses.h"
#include "net/peers/network_peer.h"
#include "net/peers/peer_mgr.h"
#include "support/game_server.h"
#include "support/world_test.h"

namespace {

using namespace std::chrono_literals;
using engine::Bytes;
using engine::SocketType;
using engine::Value;
using support::GameServer;
using support::Hex;
using support::ServerSocket;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Zol::CrossCtxEvtManager;

constexpr const char* kLoopback = "127.0.0.1";

ptrdiff_t EntriesOf(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

class PeerTest : public support::WorldTest {
protected:
    PeerTest() {
        for (const std::string id : {"1", "2", "3", "4", "7", "1201"}) {
            // A body is recorded as "id:text" and a missing one as the bare id, which separates
            // the event "1" from a received message with id 1 and no text, "1:".
            CrossCtxEvtManager::AddEvtListener(id, [this, id](const Value& body) {
                heard.push_back(body.IsNone() ? id : id + ":" + std::string(AsText(body)));
            });
        }
    }

    static std::string_view AsText(const Value& body) {
        return engine::AsText(body.As<NetworkPeer::Body>()->ToArray());
    }

    // Steps until count entries are in, then moves the whole list out and leaves it empty, so the
    // next call sees only later events.
    std::vector<std::string> Hear(size_t count) {
        StepUntil([&] { return heard.size() >= count; });
        return std::exchange(heard, {});
    }

    // Gives the peer message 7 directly, so no connection is needed; listeners hear it at a later
    // poll or step.
    void Post(const char* text) {
        peer->PostStream(7, StreamByteHelper::BytesToStream(engine::ToBytes(text)));
    }

    PeerMgr& peers = engine::SceneObject::Create("Peers").AddComponent<PeerMgr>();
    engine::Ref<NetworkPeer> peer = peers.Get("game");
    std::vector<std::string> heard;
};

TEST_F(PeerTest, PeersAreKeptByNameAcrossScenes) {
    LoadScene("[]");
    EXPECT_EQ(peers.Get("game"), peer);
    EXPECT_NE(peers.Get("chat"), peer);
    EXPECT_EQ(peer->Owner().Name(), "game");
}

TEST_F(PeerTest, MessagesAndFailuresArriveAsEventsInOrder) {
    // Has a port but does not listen until further down, so the first connection fails with event
    // 2.
    const ServerSocket listener(SocketType::Stream);
    peer->Connect(kLoopback, listener.Port(), nullptr, NetworkProtocol::TCP);
    EXPECT_THAT(Hear(1), ElementsAre("2"));
    peer->Stop();

    listener.Listen();
    peer->Connect(kLoopback, listener.Port(), nullptr, NetworkProtocol::TCP);
    // Each frame is a little-endian length, a two-byte id counted in that length, and the body.
    // Length 3 gives id 0x04b1 = 1201 with "a", length 2 gives id 1 with no body, and length 1
    // cannot even hold an id, so no third message is heard.
    listener.Accept().Send(Hex("03 00 b1 04 61  02 00 01 00  01 00 07 00"));
    EXPECT_THAT(Hear(4), ElementsAre("1201:a", "1:", "4", "1"));
    EXPECT_FALSE(peer->Valid());
    peer->SendMessage(7, Bytes());
    EXPECT_THAT(Hear(1), ElementsAre("3"));
}

TEST_F(PeerTest, MisuseIsLogged) {
    const GameServer server(SocketType::Datagram);
    std::vector<bool> results;
    const auto note = [&](bool connected) { results.push_back(connected); };
    peer->SendMessage(7, Bytes());
    // An unknown protocol reports false to the callback. The second KCP connection below only logs
    // that one exists and leaves the callback alone, hence two results for three calls.
    peer->Connect(kLoopback, server.Port(), note, NetworkProtocol(5));
    peer->Connect(kLoopback, server.Port(), note, NetworkProtocol::KCP);
    peer->Connect(kLoopback, server.Port(), note, NetworkProtocol::KCP);
    peer->SendMessage(0, Bytes());
    peer->SendMessage(7, std::nullopt);
    EXPECT_THAT(results, ElementsAre(false, true));
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Info),
                ElementsAre(HasSubstr("消息通道为空"), HasSubstr("管道对象 5"), HasSubstr("已连接网络"),
                            HasSubstr("消息id为0"), HasSubstr("消息id为0")));
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre(HasSubstr("消息通道为空"), HasSubstr("管道对象 5"),
                                                     HasSubstr("消息id为0"), HasSubstr("消息id为0")));
}

TEST_F(PeerTest, AStopIsHeardInItsOwnStepOrOnceThePeerRunsAgain) {
    const GameServer server(SocketType::Datagram);
    // Runs beside the fixture's own listener for 7 and stops the peer in the middle of message
    // delivery.
    CrossCtxEvtManager::AddEvtListener("7", [this](const Value&) { peer->Stop(); });
    peer->Connect(kLoopback, server.Port(), nullptr, NetworkProtocol::KCP);
    Post("a");
    peer->Polling();
    EXPECT_THAT(Hear(0), ElementsAre("7:a", "1"));

    peer->Connect(kLoopback, server.Port(), nullptr, NetworkProtocol::KCP);
    // Disabling ends the connection, but its event stays unheard through three steps and comes
    // once the peer is enabled again.
    peer->SetEnabled(false);
    Step(3);
    EXPECT_FALSE(peer->Valid());
    EXPECT_THAT(heard, IsEmpty());
    peer->SetEnabled(true);
    EXPECT_THAT(Hear(1), ElementsAre("1"));
}

TEST_F(PeerTest, AHandlerThatThrowsLosesNoOtherMessage) {
    CrossCtxEvtManager::AddEvtListener("7", [](const Value& body) {
        if (AsText(body) == "b") throw engine::ArgumentError("bad handler");
    });
    for (const char* text : {"a", "b", "c"}) Post(text);
    EXPECT_THAT(Hear(3), ElementsAre("7:a", "7:b", "7:c"));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("bad handler")));
}

TEST_F(PeerTest, AnEmulatedDelayHoldsMessagesBackInOrder) {
    engine::WallClock::TimePoint now;
    engine::WallClock::SetSource([&] { return now; });
    const auto stepAfter = [&](std::chrono::milliseconds time) {
        now += time;
        Step();
        return std::exchange(heard, {});
    };
    // The delay must be exceeded, not just reached: "a" is still held at 100 ms and comes out at
    // 101.
    peer->SetEmulateDelayMS(100);
    Post("a");
    EXPECT_THAT(stepAfter(0ms), IsEmpty());
    Post("b");
    EXPECT_THAT(stepAfter(100ms), IsEmpty());
    EXPECT_THAT(stepAfter(1ms), ElementsAre("7:a"));
    // Dropping the delay releases "b" at the next step, still ahead of the newer "c".
    peer->SetEmulateDelayMS(0);
    Post("c");
    EXPECT_THAT(stepAfter(0ms), ElementsAre("7:b", "7:c"));
    // The source refers to a local variable, so it must be removed before the test returns.
    engine::WallClock::SetSource(nullptr);
}

TEST_F(PeerTest, RacedEndingsLeaveNoThreadOrDescriptor) {
    const ServerSocket listener(SocketType::Stream);
    listener.Listen();
    const GameServer kcpServer(SocketType::Datagram);
    // Counted after the test's own sockets are open, so that only what the rounds leave behind can
    // make a difference.
    const ptrdiff_t descriptors = EntriesOf("/proc/self/fd");
    const ptrdiff_t threads = EntriesOf("/proc/self/task");

    int round = 0;
    // Every third round destroys the peer's owner, which empties the reference; hence the checks
    // of peer before each call.
    const auto end = [&] { round % 3 == 0 ? engine::DestroyNow(engine::Ref(peer->Owner())) : peer->Stop(); };
    CrossCtxEvtManager::AddEvtListener("7", [&](const Value&) {
        if (peer) end();
    });
    for (; round < 3000; ++round) {
        peer = peers.Get("game");
        std::optional<ServerSocket> server;
        if (round % 2 == 0) {
            peer->Connect(kLoopback, listener.Port(), nullptr, NetworkProtocol::TCP);
            server = listener.Accept();
            // Two frames of message 7, so a second one may already be waiting when the handler
            // ends the peer on the first.
            server->Send(Hex("02 00 07 00  02 00 07 00"));
            if (round % 7 == 0) server->ResetOnClose();
            if (round % 4 == 0) server.reset();
        } else {
            peer->Connect(kLoopback, kcpServer.Port(), nullptr, NetworkProtocol::KCP);
            peer->SendMessage(7, Bytes());
        }
        // Most rounds end in a handler; the others end wherever the receive thread happens to be.
        while (round % 5 != 0 && heard.empty()) {
            peer->Polling();
            std::this_thread::yield();
        }
        if (peer) end();
        Step();
        heard.clear();
        ASSERT_FALSE(peer && peer->Valid());
    }
    EXPECT_EQ(EntriesOf("/proc/self/fd"), descriptors);
    // A thread that has been joined can stay listed for a moment.
    StepUntil([&] { return EntriesOf("/proc/self/task") == threads; });
}

}  // namespace
