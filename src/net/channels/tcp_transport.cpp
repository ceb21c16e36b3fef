/*
 * Carries frames over a TCP stream: the receive thread finishes the connect and then reads chunks
 * into the frame reader, while senders take turns to write.
 */
#include "net/channels/tcp_transport.h"

#include <array>

#include "net/channels/frame.h"

namespace {

constexpr size_t kChunkSize = 1024;

}  // namespace

TcpTransport::TcpTransport(std::span<const engine::Endpoint> addresses)
    : Transport(addresses.front(), engine::SocketType::Stream),
      m_otherAddresses(addresses.begin() + 1, addresses.end()) {}

bool TcpTransport::EndConnect() {
    for (size_t tried = 0;; ++tried) {
        try {
            // Round 0 waits for the constructor's socket; round 1 replaces it with one for
            // `m_otherAddresses[0]`.
            if (tried > 0) m_socket = engine::Socket(m_otherAddresses[tried - 1], engine::SocketType::Stream);
            return m_socket.EndConnect(m_waker);
        } catch (const engine::SocketError&) {
            // The last address's error is passed on, as is one after a stop.
            if (tried == m_otherAddresses.size() || !IsRunning()) throw;
        }
    }
}

bool TcpTransport::OnThreadUpdate(FrameReader& frames) {
    std::array<uint8_t, kChunkSize> chunk;
    const size_t size = m_socket.Receive(chunk);
    frames.Append({chunk.data(), size});
    // Zero bytes mean that the stream has ended.
    return size > 0;
}

int TcpTransport::SendMessage(engine::ByteView bytes) {
    const std::lock_guard lock(m_sendGuard);
    m_socket.Send(bytes);
    return static_cast<int>(bytes.size());
}
