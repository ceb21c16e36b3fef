/*
 * Plays the far end of a connection on local sockets, either by hand through `ServerSocket` or on
 * the thread that `GameServer` starts. That thread polls briefly, takes what arrived, passes it
 * through `ReplyTo` and sends the answer back. Over KCP, datagrams also cross a `FaultyLink` in
 * each direction.
 */
#include "support/game_server.h"

#include <optional>
#include <sstream>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

#include "engine/core/little_endian.h"
#include "engine/net/kcp.h"
#include "support/faulty_link.h"

namespace support {
namespace {

using engine::Bytes;
using engine::ByteView;
using engine::Endpoint;
using engine::Kcp;
using engine::SocketType;

constexpr size_t kChunkSize = 65'536;

// For calls that answer a negative number on failure. It must wrap the call directly, as a later
// call could overwrite `errno`.
template <class T>
T Checked(T result, const char* operation) {
    if (result < 0) throw engine::SocketError(errno, operation);
    return result;
}

/// Waits only briefly, so that the caller notices a request to stop.
bool IsReadable(const ServerSocket& socket) {
    // A hang-up or an error counts as readable too, so the caller's next `recv` finds it. A failed
    // poll counts as nothing to read.
    pollfd watched{socket.Number(), POLLIN, 0};
    return poll(&watched, 1, 5) > 0;
}

Endpoint ReceiveFrom(const ServerSocket& socket, Bytes& datagram) {
    sockaddr_storage storage{};
    auto* sender = reinterpret_cast<sockaddr*>(&storage);
    socklen_t size = sizeof storage;
    // More than the largest UDP payload, so no datagram is cut.
    uint8_t chunk[kChunkSize];
    const ssize_t received =
        Checked(recvfrom(socket.Number(), chunk, sizeof chunk, 0, sender, &size), "recvfrom");
    datagram.assign(chunk, chunk + received);
    return {sender, size};
}

}  // namespace

Bytes Hex(const std::string& pairs) {
    Bytes bytes;
    std::istringstream text(pairs);
    // Stops at the first word that is not hexadecimal. "0a ff" gives 10 and 255.
    for (unsigned byte = 0; text >> std::hex >> byte;) bytes.push_back(static_cast<uint8_t>(byte));
    return bytes;
}

ServerSocket::ServerSocket(SocketType type, const std::string& address) : m_socket(-1) {
    // Port 0 lets the system choose a free one, which `Port` reads back.
    const Endpoint local = Endpoint::Parse(address, 0).value();
    const int kind = type == SocketType::Stream ? SOCK_STREAM : SOCK_DGRAM;
    m_socket = engine::Descriptor(Checked(socket(local.Family(), kind, 0), "socket"));
    Checked(bind(Number(), local.Native(), local.NativeSize()), "bind");
}

bool ServerSocket::CanBind(const std::string& address) {
    try {
        return ServerSocket(SocketType::Datagram, address).Port() != 0;
    } catch (const engine::SocketError&) {
        return false;
    }
}

int ServerSocket::Port() const {
    sockaddr_storage storage{};
    auto* local = reinterpret_cast<sockaddr*>(&storage);
    socklen_t size = sizeof storage;
    Checked(getsockname(Number(), local, &size), "getsockname");
    return Endpoint(local, size).Port();
}

void ServerSocket::Listen() const {
    Checked(listen(Number(), SOMAXCONN), "listen");
}

ServerSocket ServerSocket::Accept() const {
    ServerSocket client(Checked(accept(Number(), nullptr, nullptr), "accept"));
    const int on = 1;
    // Small replies leave at once, instead of waiting for earlier ones to be acknowledged.
    setsockopt(client.Number(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return client;
}

bool ServerSocket::Send(ByteView bytes) const {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and could end the
    // whole test program. A partial send also counts as false.
    return send(Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

Bytes ServerSocket::Receive(size_t count) const {
    Bytes bytes(count);
    // If 10 bytes are asked for and the stream ends after 4, the result shrinks to those 4.
    bytes.resize(Checked(recv(Number(), bytes.data(), count, MSG_WAITALL), "recv"));
    return bytes;
}

Bytes ServerSocket::AcceptDatagram() const {
    Bytes datagram;
    const Endpoint sender = ReceiveFrom(*this, datagram);
    // A connected datagram socket needs no address in `send`, and no longer receives from other
    // senders.
    Checked(connect(Number(), sender.Native(), sender.NativeSize()), "connect");
    return datagram;
}

void ServerSocket::ResetOnClose() const {
    // Lingering for zero seconds makes close drop unsent data and send a reset.
    const linger atOnce{1, 0};
    setsockopt(Number(), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
}

GameServer::GameServer(SocketType type) : GameServer(type, Options()) {}

GameServer::GameServer(SocketType type, Options options)
    : m_options(std::move(options)), m_socket(type, m_options.address) {
    // Done before the constructor returns, so that a client can connect at once.
    if (type == SocketType::Stream) m_socket.Listen();
    // `m_thread` is the last member, so it is destroyed first: it requests the stop and joins
    // while the socket and the options still exist.
    m_thread = std::jthread([this, type](const std::stop_token& stop) {
        type == SocketType::Stream ? ServeStream(stop) : ServeKcp(stop);
    });
}

Bytes GameServer::ReplyTo(ByteView bytes) const {
    return m_options.reply ? m_options.reply(bytes) : Bytes(bytes.begin(), bytes.end());
}

void GameServer::ServeStream(const std::stop_token& stop) const {
    std::optional<ServerSocket> client;
    Bytes chunk(kChunkSize);
    while (!stop.stop_requested()) {
        // While a client is held the listener is not polled, so a further connection waits in its
        // queue until `client` is reset.
        if (!IsReadable(client ? *client : m_socket)) continue;
        if (!client) {
            client = m_socket.Accept();
            continue;
        }
        const ssize_t size = recv(client->Number(), chunk.data(), chunk.size(), 0);
        // Zero is the orderly end and a negative size a failure. Testing it first keeps it away
        // from `first`.
        if (size <= 0 || !client->Send(ReplyTo(ByteView(chunk).first(size)))) client.reset();
    }
}

void GameServer::ServeKcp(const std::stop_token& stop) const {
    constexpr engine::KcpSettings kSettings{
        .noDelay = true, .interval = 10, .fastResend = 2, .congestionControl = false, .stream = true};
    FaultyLink inward(m_options.faultChance, 1), outward(m_options.faultChance, 2);
    std::optional<Endpoint> client;
    // Reads `client` at each call, so output goes to the latest sender. `client` is set before any
    // `Kcp` exists to call this.
    const auto output = [&](ByteView datagram) {
        for (const Bytes& bytes : outward.Pass(datagram)) {
            sendto(m_socket.Number(), bytes.data(), bytes.size(), 0, client->Native(), client->NativeSize());
        }
    };

    std::optional<Kcp> kcp;
    uint32_t conversation = 0;
    Bytes datagram;
    while (!stop.stop_requested()) {
        if (IsReadable(m_socket)) {
            client = ReceiveFrom(m_socket, datagram);
            const auto named = engine::LoadLittleEndian<uint32_t>(datagram.data());
            // A changed conversation number starts a fresh `Kcp`. After 0, a datagram naming 7
            // builds one, and the next naming 7 keeps it. This looks at the datagram before the
            // link can lose it.
            if (std::exchange(conversation, named) != named) kcp.emplace(named, kSettings, output);
            for (const Bytes& bytes : inward.Pass(datagram)) kcp->Input(bytes, Kcp::Clock(), {});
            for (Bytes received; kcp->Receive(received); received.clear()) kcp->Send(ReplyTo(received));
        }
        // Runs in quiet rounds too, as resending must go on when nothing arrives.
        if (kcp) kcp->Flush(Kcp::Clock());
    }
}

}  // namespace support
