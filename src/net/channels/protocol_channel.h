#pragma once

#include <string>

#include "engine/net/socket.h"
#include "net/channels/server_connection.h"

/// A connection over one fixed transport, as a network peer owns it. It knows nothing of what messages hold.
class ProtocolChannel : public ServerConnection {
public:
    enum class SocketProtocol { Tcp, Udp };

    virtual std::string ToString() const = 0;
    virtual SocketProtocol Protocol() const { return SocketProtocol::Tcp; }
    virtual engine::SocketType Way() const { return engine::SocketType::Stream; }

    /// See `Open`. A failed connect is `callback(false)` and then a `ConnectError`.
    void Connect(const std::string& ip, int port, const ConnectCallback& callback);
    /// Sends bytes that are framed already, and answers how many have left: all over TCP, none yet over KCP.
    int SendMessage(engine::ByteView bytes) { return Send(bytes); }
    /// Throws `engine::ArgumentError` for a body that is too long.
    static engine::Bytes PackMessage(uint16_t messageId, engine::ByteView body);

    /// Raise `errCallback` and `recvCallback` as the connection itself would.
    void Error(NetworkReason reason, bool close);
    void RecvMessage(uint32_t messageId, engine::Bytes body);

private:
    virtual Options ConnectOptions() const { return {}; }
};

/// A channel over TCP.
class TcpChannel final : public ProtocolChannel {
public:
    ~TcpChannel() override { Dispose(); }

    std::string ToString() const override { return "TCP协议通道"; }
};

/// A channel over KCP on UDP. It is connected as soon as its socket is, before the server has heard of it.
class KcpChannel final : public ProtocolChannel {
public:
    ~KcpChannel() override { Dispose(); }

    std::string ToString() const override { return "KCP协议通道"; }
    SocketProtocol Protocol() const override { return SocketProtocol::Udp; }
    engine::SocketType Way() const override { return engine::SocketType::Datagram; }

    // Read by `Connect`.
    bool WriteDelay = false;  ///< Let a send wait for the next update, unless a window is full.
    bool AckNoDelay = false;  ///< Acknowledge each datagram at once.

private:
    Options ConnectOptions() const override { return {NetworkProtocol::KCP, WriteDelay, AckNoDelay}; }
};
