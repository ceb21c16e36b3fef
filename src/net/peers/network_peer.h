#pragma once

#include <deque>
#include <mutex>

#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "net/channels/server_connection.h"

class ProtocolChannel;

/// Owns one channel to the game server, and brings all that it reports onto the main thread, in order, once
/// every physics step. Disabling or destroying it stops the channel. Main thread only, unless said otherwise.
class NetworkPeerBase : public engine::Component {
public:
    using Body = std::shared_ptr<ByteStream>;

    /// The ids under which the connection's own events arrive, without a body.
    static constexpr uint32_t kDisconnected = 1;
    static constexpr uint32_t kConnectError = 2;
    static constexpr uint32_t kSendError = 3;
    static constexpr uint32_t kRecvError = 4;

    static void Describe(engine::TypeBuilder<NetworkPeerBase>& type);

    /// Refused while there is a channel, even a closed one, until `Stop`. The callback of a TCP connect that
    /// could start runs on the channel's thread; `PostCall` brings it over.
    void Connect(const std::string& address, int port, const ServerConnection::ConnectCallback& callback,
                 NetworkProtocol protocol);
    /// A failure arrives later as `kSendError`. Throws `engine::ArgumentError` for a body that is too long.
    void SendMessage(uint16_t messageId, std::optional<engine::ByteView> body);
    void Stop();
    bool Valid() const;

    /// Any thread may post. A call runs in its place among the messages.
    void PostStream(uint32_t messageId, Body body) { Post({messageId, std::move(body)}); }
    void PostCall(std::function<void()> call) { Post({.call = std::move(call)}); }
    /// Hands on what has been posted, and what its handlers post meanwhile.
    void Polling();

    /// What `Connect` was given last.
    NetworkProtocol Protocol() const { return m_protocol; }
    const std::string& Address() const { return m_address; }
    int Port() const { return m_port; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Holds every message back for that long, to try the game on a slow network.
    uint32_t EmulateDelayMS() const { return m_emulateDelayMS; }
    void SetEmulateDelayMS(uint32_t milliseconds) { m_emulateDelayMS = milliseconds; }

    bool DebugMessage = false;  ///< A mark for callers; nothing follows from it.

protected:
    virtual void ProcessStream(uint32_t /*messageId*/, const Body& /*body*/) {}

private:
    struct MsgData {
        uint32_t MsgID = 0;
        Body Data;
        std::function<void()> call;
    };
    struct DelayMsgData {
        bool IsTimeup(uint32_t delay) const;

        MsgData message;
        engine::WallClock::TimePoint since;
    };

    void EveryPhysicsStep() override { Polling(); }
    void WhenDisabled() override { Stop(); }
    void WhenDestroyed() override { Stop(); }

    void Listen(ProtocolChannel& channel);
    void Post(MsgData message);
    void ProcessDelayed();
    void ProcessTaken();
    void Process(const MsgData& message);

    std::string m_name;
    NetworkProtocol m_protocol = NetworkProtocol::TCP;
    std::string m_address;
    int m_port = 0;
    uint32_t m_emulateDelayMS = 0;

    /// Never held while a handler runs: one that stops the peer waits for the thread that posts.
    std::mutex m_msgQueueGuard;
    std::deque<MsgData> m_msgQueue;
    std::deque<MsgData> m_taken;  ///< Out of the queue; a handler that throws leaves the rest here.
    std::deque<DelayMsgData> m_delayQueue;
    const std::thread::id m_mainThread = std::this_thread::get_id();
    bool m_handlerPosted = false;

    std::shared_ptr<ProtocolChannel> m_channel;  ///< Last, so that its thread ends before the queue does.
};

/// Publishes each message on `CrossCtxEvtManager` under its id in decimal. The argument holds the `Body`, or
/// is none for an event of the connection.
class NetworkPeer : public NetworkPeerBase {
protected:
    void ProcessStream(uint32_t messageId, const Body& body) override;
};
