#include <atomic>

#include <benchmark/benchmark.h>

#include "engine/core/little_endian.h"
#include "engine/scene/world.h"
#include "framework/core/event_buses.h"
#include "net/channels/protocol_channel.h"
#include "net/peers/network_peer.h"
#include "support/game_server.h"

namespace {

using namespace std::chrono_literals;
using engine::Bytes;
using engine::SocketType;
using support::ServerSocket;

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kBatch = 10'000;

Bytes SmallFrame() {
    return ProtocolChannel::PackMessage(7, Bytes(64, 1));
}

/// Each iteration has a server thread send a batch of frames, and `receiveBatch` take them all in.
void MeasureBatches(benchmark::State& state, const ServerSocket& server,
                    const std::function<void()>& receiveBatch) {
    const Bytes frame = SmallFrame();
    Bytes batch;
    for (int i = 0; i < kBatch; ++i) batch.insert(batch.end(), frame.begin(), frame.end());
    for (auto _ : state) {
        const std::jthread sender([&] { server.Send(batch); });
        receiveBatch();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

/// The yardstick for `TcpFrames`: a bare loop that reads each frame's header and then its body.
void TcpRaw(benchmark::State& state) {
    const ServerSocket listener(SocketType::Stream);
    listener.Listen();
    engine::Waker waker;
    engine::Socket client(engine::Endpoint::Parse(kLoopback, listener.Port()).value(), SocketType::Stream);
    client.EndConnect(waker);

    Bytes buffer(Frame::kMaxBodySize);
    const auto read = [&](size_t count) {
        for (size_t done = 0; done < count;)
            done += client.Receive(std::span(buffer).subspan(done, count - done));
    };
    MeasureBatches(state, listener.Accept(), [&] {
        for (int i = 0; i < kBatch; ++i) {
            read(Frame::kHeaderSize);
            read(engine::LoadLittleEndian<uint16_t>(buffer.data()) - 2);
        }
    });
}
BENCHMARK(TcpRaw)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Messages of 64 bytes, from the socket through a peer to an event handler.
void TcpFrames(benchmark::State& state) {
    engine::World world;
    const ServerSocket listener(SocketType::Stream);
    listener.Listen();
    auto& peer = engine::SceneObject::Create("peer").AddComponent<NetworkPeer>();
    peer.Connect(kLoopback, listener.Port(), nullptr, NetworkProtocol::TCP);

    int handled = 0;
    const Zol::ObjEvtCallback handler = [&](const engine::Value&) { ++handled; };
    Zol::CrossCtxEvtManager::AddEvtListener("7", handler);
    MeasureBatches(state, listener.Accept(), [&] {
        // The game polls once a physics step; a loop without a pause would only fight over the queue's lock.
        for (handled = 0; handled < kBatch; peer.Polling()) std::this_thread::sleep_for(100us);
    });
    Zol::CrossCtxEvtManager::RemoveEvtListener("7", handler);
}
BENCHMARK(TcpFrames)->UseRealTime()->Unit(benchmark::kMillisecond);

/// A KCP channel to an echo server.
class KcpEcho {
public:
    KcpEcho() {
        m_channel.recvCallback.Add([this](uint32_t, const std::shared_ptr<ByteStream>&) {
            m_answered = true;
            m_answered.notify_one();
        });
        m_channel.Connect(kLoopback, m_server->Port(), nullptr);
    }

    void RoundTrip() {
        m_answered = false;
        m_channel.SendMessage(m_frame);
        m_answered.wait(false);
    }

    /// Leaves the channel's thread as the only one beside the caller's.
    void StopServer() {
        std::this_thread::sleep_for(100ms);
        m_server.reset();
    }

    bool IsConnected() const { return m_channel.IsConnected(); }

private:
    const Bytes m_frame = SmallFrame();
    std::optional<support::GameServer> m_server{SocketType::Datagram};
    std::atomic<bool> m_answered = false;
    KcpChannel m_channel;
};

void KcpRoundTrip(benchmark::State& state) {
    KcpEcho echo;
    for (auto _ : state) echo.RoundTrip();
}
BENCHMARK(KcpRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// The CPU time against the real time is the share of a core that a channel with nothing to do takes.
void KcpIdle(benchmark::State& state) {
    KcpEcho echo;
    echo.RoundTrip();
    echo.StopServer();
    for (auto _ : state) std::this_thread::sleep_for(1s);
    if (!echo.IsConnected()) state.SkipWithError("The channel did not stay connected");
}
BENCHMARK(KcpIdle)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
