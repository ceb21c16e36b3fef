#pragma once

#include <mutex>
#include <vector>

#include "net/channels/transport.h"

/// A TCP stream. Sending writes everything on the caller's thread.
class TcpTransport final : public Transport {
public:
    /// Starts connecting to the first of a host's addresses. The others are tried if that one turns it down.
    explicit TcpTransport(std::span<const engine::Endpoint> addresses);

    bool EndConnect() override;
    bool OnThreadUpdate(FrameReader& frames) override;
    int SendMessage(engine::ByteView bytes) override;

private:
    std::vector<engine::Endpoint> m_otherAddresses;
    std::mutex m_sendGuard;  ///< Keeps the frames of two senders apart.
};
