#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "engine/net/endpoint.h"

namespace engine {

class SocketError : public std::system_error {
public:
    SocketError(int code, const char* operation) : system_error(code, std::generic_category(), operation) {}
};

/// Owns one file descriptor.
class Descriptor {
public:
    explicit Descriptor(int number) : m_number(number) {}
    Descriptor(Descriptor&& other) noexcept : m_number(std::exchange(other.m_number, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_number, other.m_number);
        return *this;
    }
    ~Descriptor();

    int Number() const { return m_number; }

private:
    int m_number;
};

/// Lets any thread end another thread's wait on a socket. A wake that comes first ends the next wait.
class Waker {
public:
    Waker();

    void Wake();

private:
    friend class Socket;

    Descriptor m_event;
};

enum class SocketType { Stream, Datagram };

/// A client's TCP or UDP socket. Failures are thrown as `SocketError`; none raises a signal. Once it is
/// connected, one thread may receive while others send or shut it down.
class Socket {
public:
    /// Starts connecting to `server`. A datagram socket is connected on return, a stream by `EndConnect`.
    Socket(const Endpoint& server, SocketType type);

    /// Waits for the connect to succeed (true) or for the waker (false).
    bool EndConnect(Waker& waker);

    /// Blocks until all of the bytes are written.
    void Send(std::span<const uint8_t> bytes);
    /// Blocks until something arrives. On a stream, 0 means that no more will.
    size_t Receive(std::span<uint8_t> buffer);
    /// Waits for a datagram, the waker or the timeout, and answers the datagram's size if one came.
    std::optional<size_t> ReceiveDatagram(std::span<uint8_t> buffer, Waker& waker,
                                          std::optional<std::chrono::milliseconds> timeout);
    /// Ends a stream in both directions, and with it every blocked send and receive. Never fails.
    void Shutdown();

    Endpoint LocalEndpoint() const;
    const Endpoint& RemoteEndpoint() const { return m_server; }

private:
    bool Wait(short events, Waker& waker, std::optional<std::chrono::milliseconds> timeout);

    Endpoint m_server;
    Descriptor m_socket;
};

}  // namespace engine
