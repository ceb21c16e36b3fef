#pragma once

#include <functional>
#include <memory>

#include "net/channels/server_connection.h"

class NetworkPeerBase;

// Script functions may be called, and let go of, on the main thread only, while connections report on threads
// of their own. These stand between the two.

/// A script's connect callback in the form that a peer takes. It runs before the first message is published.
ServerConnection::ConnectCallback OnMainThread(NetworkPeerBase& peer, std::function<void(bool)> callback);

/// A connection that a script holds without a peer. What it reports reaches the script through the run loop.
class ScriptConnection : public std::enable_shared_from_this<ScriptConnection> {
public:
    virtual ~ScriptConnection() = default;

    void Close() { Connection().Close(); }
    bool IsConnected() { return Connection().IsConnected(); }

    std::function<void(uint32_t, std::shared_ptr<ByteStream>)> recvCallback;
    std::function<void(NetworkReason)> errCallback;
    std::function<void()> disconnectCallback;

protected:
    /// Call it once, when a shared pointer owns this.
    void Listen();
    /// Keeps the script's callback, unless the connect will be refused, and answers the one to connect with.
    ServerConnection::ConnectCallback Relay(std::function<void(bool)> callback);

private:
    virtual ServerConnection& Connection() = 0;

    template <class... Args>
    auto RelayTo(std::function<void(Args...)> ScriptConnection::*callback);

    std::function<void(bool)> m_connectCallback;
};

/// The same for one class of connection.
template <class T>
class ScriptConnectionOf final : public ScriptConnection {
public:
    static std::shared_ptr<ScriptConnectionOf> Create() {
        auto made = std::make_shared<ScriptConnectionOf>();
        made->Listen();
        return made;
    }

    template <class... Rest>
    void Connect(const std::string& ip, int port, std::function<void(bool)> callback, Rest... rest) {
        connection.Connect(ip, port, Relay(std::move(callback)), rest...);
    }

    T connection;

private:
    ServerConnection& Connection() override { return connection; }
};
