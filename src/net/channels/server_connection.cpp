/*
 * Opens, serves and closes one socket connection at a time. `Open` walks the resolved addresses
 * until `TryStart` gets a transport and a receive thread going. That thread finishes a TCP
 * connect, then turns bytes into frames and frames into callbacks until the transport stops. State
 * and transport change together under `m_guard`, and only the caller that takes the transport out
 * learns that it was connected, so a connection is reported as lost at most once. Callbacks run
 * after the lock is released, which lets them call back into the connection.
 */
#include "net/channels/server_connection.h"

#include <utility>

#include "engine/core/console.h"
#include "net/channels/kcp_transport.h"
#include "net/channels/tcp_transport.h"

namespace {

/// The connection whose receive thread this is.
thread_local const ServerConnection* s_receivingFor = nullptr;

template <class Callback, class... Args>
void Report(const Callback& callback, const Args&... args) {
    engine::Console::Guard("A network callback", [&] { callback(args...); });
}

}  // namespace

ServerConnection::~ServerConnection() {
    Dispose();
}

void ServerConnection::Open(const std::string& ip, int port, const ConnectCallback& callback,
                            const Options& options) {
    {
        const std::lock_guard lock(m_guard);
        // Leaving `kNone` under the lock claims the connection, so of two callers only one gets
        // through.
        if (m_state != EnumState::kNone || m_closing) return;
        m_state = EnumState::kGettingHostEntry;
    }
    // `TryStart` hands an empty callback to its thread to say that no connect is pending, so a
    // caller's empty one has to be replaced first.
    const ConnectCallback report = callback ? callback : [](bool) {};
    const std::vector<engine::Endpoint> addresses = engine::Endpoint::Resolve(ip, port);
    if (addresses.empty()) ReportFailedConnect(report);
    // With three addresses of which the first cannot start, the second round gets the last two.
    // The state is not `kNone` while a failure is reported, so an `Open` from that callback does
    // nothing.
    for (std::span untried(addresses); !untried.empty(); untried = untried.subspan(1)) {
        SetState(EnumState::kBeginConnect);
        if (TryStart(untried, report, options)) return;
        ReportFailedConnect(report);
    }
    SetState(EnumState::kNone);
}

bool ServerConnection::TryStart(std::span<const engine::Endpoint> addresses, const ConnectCallback& callback,
                                const Options& options) {
    const TransportPtr transport = MakeTransport(addresses, options);
    const bool connected = options.protocol != NetworkProtocol::TCP;
    {
        const std::lock_guard lock(m_guard);
        // `StopAndJoin` sets `m_closing` and takes the thread under this same lock. So it either
        // finds the new thread to join, or the thread is not started.
        if (!transport || m_closing) return false;
        m_transport = transport;
        if (connected) BecomeReady();
        // The thread takes the callback only to call it, so that it is never the one to drop it unused.
        const ConnectCallback pending = connected ? nullptr : callback;
        // The old thread moves into the new one first. Assigning over a joinable `jthread` would
        // join it here under the lock, and when a callback opens anew, that would be a thread
        // waiting for itself. The captured transport pointer keeps the transport alive after
        // `DropTransport`.
        m_thread = std::jthread([=, this, previous = std::move(m_thread)]() mutable {
            s_receivingFor = this;
            if (previous.joinable()) previous.join();
            if (!pending || FinishConnect(*transport, pending))
                Receive(*transport, FrameReader(options.zeroSize));
            // Every way out ends here: a failed connect, the end of the stream or an error. It
            // does nothing if `Close` came first.
            CloseFromWithin(transport.get());
        });
    }
    // The receive thread already runs, so a first frame may be reported before this.
    if (connected) Report(callback, true);
    return true;
}

ServerConnection::TransportPtr ServerConnection::MakeTransport(std::span<const engine::Endpoint> addresses,
                                                               const Options& options) {
    // TCP gets all the untried addresses and goes through them itself while connecting. KCP gets
    // one, so for it the loop in `Open` is the only way to the next.
    try {
        if (options.protocol == NetworkProtocol::TCP) return std::make_shared<TcpTransport>(addresses);
        const KcpTransport::Options kcp{options.writeDelay, options.ackNoDelay};
        return std::make_shared<KcpTransport>(addresses.front(), kcp,
                                              [this] { Report(errCallback, NetworkReason::SendError); });
    } catch (const engine::SocketError&) {
        return nullptr;
    }
}

void ServerConnection::ReportFailedConnect(const ConnectCallback& callback) {
    Report(callback, false);
    Report(errCallback, NetworkReason::ConnectError);
}

bool ServerConnection::FinishConnect(Transport& transport, const ConnectCallback& callback) {
    bool connected = false;
    try {
        connected = transport.EndConnect();
        const std::lock_guard lock(m_guard);
        // `DropTransport` stops the transport and clears `m_transport` under this lock. While it
        // still runs, `m_transport` is therefore set, and `BecomeReady` may use it.
        connected = connected && transport.IsRunning();
        if (connected) BecomeReady();
    } catch (const engine::SocketError&) {
        connected = false;
    }
    Report(callback, connected);
    // A connect that `Close` cut off tells its callback false but is no `ConnectError`.
    if (!connected && transport.IsRunning()) Report(errCallback, NetworkReason::ConnectError);
    return connected;
}

void ServerConnection::Receive(Transport& transport, FrameReader frames) {
    try {
        while (transport.IsRunning() && transport.OnThreadUpdate(frames)) {
            // Checked before each frame, so that after a callback closes the connection, the
            // frames already received are dropped.
            for (auto frame = frames.Next(); frame && transport.IsRunning(); frame = frames.Next()) {
                Report(recvCallback, frame->messageId,
                       StreamByteHelper::BytesToStream({frame->body.begin(), frame->body.end()}));
            }
        }
    } catch (const std::exception&) {
        // A receive that `Close` has cut off is no failure.
        if (transport.IsRunning()) Report(errCallback, NetworkReason::RecvError);
    }
}

int ServerConnection::Send(engine::ByteView bytes) {
    TransportPtr transport;
    // The lock ends with this statement. The copied pointer keeps the transport alive while a slow
    // send runs without holding up `Close`.
    if (const std::lock_guard lock(m_guard); m_state == EnumState::kReady) transport = m_transport;
    try {
        if (transport) return transport->SendMessage(bytes);
    } catch (const engine::SocketError&) {
        // Only `SendMessage` throws here, so `transport` is set. A send that a close interrupted
        // is not reported.
        if (!transport->IsRunning()) return 0;
    }
    Report(errCallback, NetworkReason::SendError);
    return 0;
}

void ServerConnection::Close() {
    // The receive thread cannot join itself. It only drops the transport, and ends once the
    // callback has returned.
    if (s_receivingFor == this) return CloseFromWithin(nullptr);
    if (StopAndJoin(false)) Report(disconnectCallback);
}

void ServerConnection::Dispose() {
    StopAndJoin(true);
}

/// Answers whether it was connected.
bool ServerConnection::StopAndJoin(bool forGood) {
    // A second closer waits here until the first has joined. Otherwise it would find no thread and
    // return while callbacks still run.
    const std::lock_guard closeLock(m_closeGuard);
    std::unique_lock lock(m_guard);
    m_closing = true;
    const bool wasConnected = DropTransport();
    // Joined without `m_guard`, since the receive thread takes that lock on its way out.
    std::jthread thread = std::move(m_thread);
    lock.unlock();

    if (thread.joinable()) thread.join();
    lock.lock();
    m_closing = forGood;
    return wasConnected;
}

/// With `only`, it spares a connection that a callback has opened in place of that one.
void ServerConnection::CloseFromWithin(const Transport* only) {
    std::unique_lock lock(m_guard);
    const bool wasConnected = (!only || only == m_transport.get()) && DropTransport();
    lock.unlock();
    if (wasConnected) Report(disconnectCallback);
}

void ServerConnection::BecomeReady() {
    m_localAddress = m_transport->GetSocket().LocalEndpoint();
    m_remoteAddress = m_transport->GetSocket().RemoteEndpoint();
    m_state = EnumState::kReady;
}

/// Answers whether it was connected.
bool ServerConnection::DropTransport() {
    if (!m_transport) return false;
    // The state is reset along with the transport, so a later call answers false. `Stop` shuts
    // down only a connected socket; a pending connect is ended by the waker alone.
    const bool wasConnected = std::exchange(m_state, EnumState::kNone) == EnumState::kReady;
    std::exchange(m_transport, nullptr)->Stop(wasConnected);
    return wasConnected;
}

void ServerConnection::SetState(EnumState state) {
    const std::lock_guard lock(m_guard);
    m_state = state;
}

ServerConnection::EnumState ServerConnection::State() const {
    const std::lock_guard lock(m_guard);
    return m_state;
}

bool ServerConnection::IsThreadRunning() const {
    const std::lock_guard lock(m_guard);
    // Goes by the transport, so it turns false while the thread may still be winding down.
    return m_transport != nullptr;
}

std::optional<engine::Endpoint> ServerConnection::RemoteAddress() const {
    const std::lock_guard lock(m_guard);
    return m_remoteAddress;
}

std::optional<engine::Endpoint> ServerConnection::LocalAddress() const {
    const std::lock_guard lock(m_guard);
    return m_localAddress;
}
