/*
 * Wraps a connected socket whose waits another thread can end. The constructor starts the connect,
 * and a stream needs `EndConnect` before `Send` and `Receive`, since until then it does not block.
 * `EndConnect` and `ReceiveDatagram` wait in `Wait`, which polls the socket together with the
 * waker's event. System calls whose failure matters mostly go through `Checked`, which turns it
 * into a `SocketError`.
 */
#include "engine/net/socket.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace engine {

namespace {

/// Makes a system call again when a signal interrupts it, and throws when it fails.
template <class Call>
auto Checked(const char* operation, Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0) return result;
        if (errno != EINTR) throw SocketError(errno, operation);
    }
}

int OpenSocket(int family, SocketType type) {
    // Only a stream starts out non-blocking: its connect takes a handshake, which `EndConnect` can
    // then await together with the waker.
    const int kind = type == SocketType::Stream ? SOCK_STREAM | SOCK_NONBLOCK : SOCK_DGRAM;
    return Checked("socket", [&] { return socket(family, kind | SOCK_CLOEXEC, 0); });
}

}  // namespace

Descriptor::~Descriptor() {
    // A descriptor that was moved from holds -1 and has nothing to close.
    if (m_number >= 0) close(m_number);
}

// Non-blocking, so that reading the event can't hang when its count is already zero.
Waker::Waker() : m_event(Checked("eventfd", [] { return eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); })) {}

void Waker::Wake() {
    // The count stays above zero until `Wait` reads it, so a wake that comes before the poll is
    // not lost.
    eventfd_write(m_event.Number(), 1);
}

Socket::Socket(const Endpoint& server, SocketType type)
    : m_server(server), m_socket(OpenSocket(server.Family(), type)) {
    // EINPROGRESS is the normal answer of a non-blocking connect. On a throw, `m_socket` is
    // already built and closes itself.
    if (connect(m_socket.Number(), server.Native(), server.NativeSize()) != 0 && errno != EINPROGRESS) {
        throw SocketError(errno, "connect");
    }
}

bool Socket::EndConnect(Waker& waker) {
    if (!Wait(POLLOUT, waker, std::nullopt)) return false;
    const int number = m_socket.Number();
    int error = 0;
    socklen_t size = sizeof error;
    // Poll reports a refused connect as ready too; only SO_ERROR tells success from failure.
    Checked("getsockopt", [&] { return getsockopt(number, SOL_SOCKET, SO_ERROR, &error, &size); });
    if (error != 0) throw SocketError(error, "connect");

    // `Send` and `Receive` rely on blocking calls from here on; left non-blocking, they would
    // throw EAGAIN as an error.
    Checked("fcntl", [&] { return fcntl(number, F_SETFL, fcntl(number, F_GETFL) & ~O_NONBLOCK); });
    // Each send is a whole message that someone waits for; holding it back to fill a packet only adds delay.
    const int on = 1;
    setsockopt(number, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

void Socket::Send(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE that
        // would end the process.
        const ssize_t sent = Checked(
            "send", [&] { return send(m_socket.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL); });
        // The kernel may take only part: of 1000 bytes with 600 sent, the last 400 go into the
        // next round.
        bytes = bytes.subspan(static_cast<size_t>(sent));
    }
}

size_t Socket::Receive(std::span<uint8_t> buffer) {
    return static_cast<size_t>(
        Checked("recv", [&] { return recv(m_socket.Number(), buffer.data(), buffer.size(), 0); }));
}

std::optional<size_t> Socket::ReceiveDatagram(std::span<uint8_t> buffer, Waker& waker,
                                              std::optional<std::chrono::milliseconds> timeout) {
    if (!Wait(POLLIN, waker, timeout)) return std::nullopt;
    // A datagram that was announced can still be dropped for its checksum, so this must not block.
    const ssize_t size = recv(m_socket.Number(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (size >= 0) return static_cast<size_t>(size);
    if (errno == EAGAIN || errno == EINTR) return std::nullopt;
    throw SocketError(errno, "recv");
}

void Socket::Shutdown() {
    shutdown(m_socket.Number(), SHUT_RDWR);
}

Endpoint Socket::LocalEndpoint() const {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    auto* address = reinterpret_cast<sockaddr*>(&storage);
    Checked("getsockname", [&] { return getsockname(m_socket.Number(), address, &size); });
    return {address, size};
}

bool Socket::Wait(short events, Waker& waker, std::optional<std::chrono::milliseconds> timeout) {
    std::array<pollfd, 2> watched{{{m_socket.Number(), events, 0}, {waker.m_event.Number(), POLLIN, 0}}};
    // Without a timeout, -1 makes poll wait for as long as it takes.
    const int milliseconds = timeout ? static_cast<int>(timeout->count()) : -1;
    Checked("poll", [&] { return poll(watched.data(), watched.size(), milliseconds); });
    eventfd_t wakes = 0;
    // Reading resets the count to zero, so several wakes before this point end one wait, not
    // several.
    if (watched[1].revents != 0) eventfd_read(watched[1].fd, &wakes);
    // Errors and hang-ups count as ready as well, so the caller's next call on the socket gets to
    // report them.
    return watched[0].revents != 0;
}

}  // namespace engine
