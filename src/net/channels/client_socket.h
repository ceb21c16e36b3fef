#pragma once

#include <string>

#include "net/channels/server_connection.h"

/// A client that needs no peer: it takes its transport with each connect, and delivers messages on its
/// receive thread. Unlike a channel it reads a frame of size 0 as one with an empty body.
class ClientSocket final : public ServerConnection {
public:
    using EnumStage = EnumState;

    ~ClientSocket() override { Dispose(); }

    /// See `Open`; for one thread at a time. Without a callback the last one serves again.
    /// Throws `engine::ArgumentError` unless `ip` is written as numbers.
    void Connect(const std::string& ip, int port, const ConnectCallback& callback, NetworkProtocol protocol);
    /// Does nothing without a body or a connection. Throws `engine::ArgumentError` for a body that is too
    /// long.
    void SendPacket(uint16_t messageId, std::optional<engine::ByteView> body);
    void Stop() { Close(); }

    bool IsKcpConnected() const { return IsConnected(); }
    /// What `Connect` was given last.
    const std::string& Address() const { return m_ip; }

    // As in `KcpChannel`.
    bool WriteDelay = false;
    bool AckNoDelay = false;

private:
    std::string m_ip;
    ConnectCallback m_connectCallback;
};
