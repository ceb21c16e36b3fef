#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "engine/net/kcp.h"
#include "net/channels/transport.h"

/// A KCP stream over a UDP socket. Sending only queues: the protocol runs on the receive thread alone, which
/// sleeps until a datagram, a queued send or the protocol's next update.
class KcpTransport final : public Transport {
public:
    struct Options {
        bool writeDelay = false;  ///< Let a send wait for the next update, unless a window is full.
        bool ackNoDelay = false;  ///< Acknowledge each datagram at once.
    };

    /// What the game's servers expect.
    static constexpr engine::KcpSettings kSettings{
        .noDelay = true, .interval = 10, .fastResend = 2, .congestionControl = false, .stream = true};

    /// `onSendError` runs on the receive thread for each datagram that cannot be sent.
    KcpTransport(const engine::Endpoint& server, Options options, std::function<void()> onSendError);

    bool EndConnect() override { return true; }
    bool OnThreadUpdate(FrameReader& frames) override;
    int SendMessage(engine::ByteView bytes) override;

private:
    void SendQueued();
    bool IsWindowFull() const;
    void SendDatagram(engine::ByteView datagram);
    bool ReceiveDatagram();

    Options m_options;
    std::function<void()> m_onSendError;
    engine::Kcp m_kcp;
    engine::Bytes m_datagram;
    engine::Bytes m_received;

    std::mutex m_queueGuard;
    std::deque<engine::Bytes> m_queue;
};
