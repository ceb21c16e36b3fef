#pragma once

#include <functional>
#include <string>
#include <thread>

#include "engine/core/bytes.h"
#include "engine/net/socket.h"

namespace support {

/// Bytes from hexadecimal pairs with blanks between them.
engine::Bytes Hex(const std::string& pairs);

/// The server's end of a socket on loopback, worked by hand. Failures throw.
class ServerSocket {
public:
    /// Binds a free port. A stream refuses connections until `Listen`.
    explicit ServerSocket(engine::SocketType type, const std::string& address = "127.0.0.1");

    /// Whether this machine's loopback has that address.
    static bool CanBind(const std::string& address);

    int Number() const { return m_socket.Number(); }
    int Port() const;
    void Listen() const;
    ServerSocket Accept() const;
    /// False once the other side has gone.
    bool Send(engine::ByteView bytes) const;
    /// Waits for `count` bytes of a stream; fewer only at its end.
    engine::Bytes Receive(size_t count) const;
    /// Waits for a datagram, and makes its sender the one that `Send` reaches.
    engine::Bytes AcceptDatagram() const;
    /// Makes closing the stream a failure for the other side, instead of an orderly end.
    void ResetOnClose() const;

private:
    explicit ServerSocket(int number) : m_socket(number) {}

    engine::Descriptor m_socket;
};

/// Serves one client at a time on a thread of its own: over TCP for a stream, over KCP for datagrams.
class GameServer {
public:
    /// Turns bytes that arrived, cut anywhere, into bytes to send.
    using Reply = std::function<engine::Bytes(engine::ByteView)>;

    struct Options {
        std::string address = "127.0.0.1";
        Reply reply;  ///< Empty echoes.
        /// The chance of each datagram, in either direction, to be lost; also to be doubled, and to be
        /// overtaken.
        double faultChance = 0;
    };

    GameServer(engine::SocketType type, Options options);
    explicit GameServer(engine::SocketType type);

    int Port() const { return m_socket.Port(); }

private:
    void ServeStream(const std::stop_token& stop) const;
    void ServeKcp(const std::stop_token& stop) const;
    engine::Bytes ReplyTo(engine::ByteView bytes) const;

    Options m_options;
    ServerSocket m_socket;
    std::jthread m_thread;
};

}  // namespace support
