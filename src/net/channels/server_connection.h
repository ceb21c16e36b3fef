#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/delegate.h"
#include "engine/net/endpoint.h"
#include "framework/data/byte_stream.h"
#include "net/channels/frame.h"

class Transport;

enum class NetworkProtocol { KCP, TCP };
enum class NetworkReason { None, RecvError, SendError, ConnectError };

/// A client's connection to the game server, with a thread of its own that finishes the connect and then cuts
/// frames out of what arrives. It can be connected again after it has closed.
///
/// Any thread may connect, send and close, also from a callback. Callbacks run on the thread that raised them
/// and under no lock; one that throws is logged. Add them before connecting, and do not destroy the
/// connection from one.
class ServerConnection {
public:
    enum class EnumState { kNone, kGettingHostEntry, kBeginConnect, kReady };
    using ConnectCallback = std::function<void(bool connected)>;

    virtual ~ServerConnection();

    /// Reports `disconnectCallback` if it was connected, or fails the pending connect. It waits for the
    /// receive thread, so no callback runs afterwards: never call it holding a lock that a callback takes.
    void Close();

    EnumState State() const;
    bool IsConnected() const { return State() == EnumState::kReady; }
    bool IsThreadRunning() const;
    /// The two ends of the latest connection that came about.
    std::optional<engine::Endpoint> RemoteAddress() const;
    std::optional<engine::Endpoint> LocalAddress() const;

    engine::Multicast<uint32_t, const std::shared_ptr<ByteStream>&> recvCallback;
    engine::Multicast<NetworkReason> errCallback;
    engine::Multicast<> disconnectCallback;

protected:
    struct Options {
        NetworkProtocol protocol = NetworkProtocol::TCP;
        bool writeDelay = false;
        bool ackNoDelay = false;
        FrameReader::ZeroSize zeroSize = FrameReader::ZeroSize::Invalid;
    };

    ServerConnection() = default;

    /// Does nothing unless the state is `kNone`. The host is resolved on the caller's thread. `callback` runs
    /// there too, but for a TCP connect that could start: that ends on the receive thread.
    void Open(const std::string& ip, int port, const ConnectCallback& callback, const Options& options);
    /// Answers how many bytes have left already. A failure, or no connection, is a `SendError`.
    int Send(engine::ByteView bytes);
    /// Closes for good, without `disconnectCallback`. The most derived destructor calls it.
    void Dispose();

private:
    using TransportPtr = std::shared_ptr<Transport>;

    bool TryStart(std::span<const engine::Endpoint> addresses, const ConnectCallback& callback,
                  const Options& options);
    TransportPtr MakeTransport(std::span<const engine::Endpoint> addresses, const Options& options);
    void ReportFailedConnect(const ConnectCallback& callback);
    void SetState(EnumState state);
    bool StopAndJoin(bool forGood);

    // On the receive thread.
    bool FinishConnect(Transport& transport, const ConnectCallback& callback);
    void Receive(Transport& transport, FrameReader frames);
    void CloseFromWithin(const Transport* only);

    // Under `m_guard`.
    void BecomeReady();
    bool DropTransport();

    mutable std::mutex m_guard;  ///< For all that follows. Never held across a wait or a callback.
    EnumState m_state = EnumState::kNone;
    TransportPtr m_transport;
    std::jthread m_thread;   ///< The latest; each joins the one before it.
    bool m_closing = false;  ///< Keeps a callback from connecting again behind the back of `Close`.
    std::optional<engine::Endpoint> m_remoteAddress;
    std::optional<engine::Endpoint> m_localAddress;

    std::mutex m_closeGuard;  ///< Lines up those who wait for the receive thread, which never takes it.
};
