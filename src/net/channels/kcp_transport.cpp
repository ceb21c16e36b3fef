/*
 * Carries framed bytes over KCP. Senders only fill a locked queue and wake the receive thread.
 * Each OnThreadUpdate there moves queued bytes into KCP, runs its timers, waits for a datagram and
 * hands what KCP has put in order to the frame reader. The KCP state has no lock, so nothing
 * outside that thread may touch it.
 */
#include "net/channels/kcp_transport.h"

#include <algorithm>
#include <random>

#include "net/channels/frame.h"

namespace {

using engine::Kcp;

constexpr size_t kLargestDatagram = 32'768;

uint32_t NewConversationId() {
    std::random_device source;
    return std::uniform_int_distribution<uint32_t>(1, 2'147'483'646)(source);
}

}  // namespace

KcpTransport::KcpTransport(const engine::Endpoint& server, Options options, std::function<void()> onSendError)
    : Transport(server, engine::SocketType::Datagram),
      m_options(options),
      m_onSendError(std::move(onSendError)),
      m_kcp(NewConversationId(), kSettings, [this](engine::ByteView datagram) { SendDatagram(datagram); }),
      m_datagram(kLargestDatagram) {}

bool KcpTransport::OnThreadUpdate(FrameReader& frames) {
    SendQueued();
    // Runs after the queue is handed over, so this update can already send those bytes.
    m_kcp.Update(Kcp::Clock());
    // A timeout or a wake counts as success; stopping, a socket error or rejected input gives
    // false.
    if (!IsRunning() || !ReceiveDatagram()) return false;
    for (m_received.clear(); m_kcp.Receive(m_received); m_received.clear()) frames.Append(m_received);
    return true;
}

int KcpTransport::SendMessage(engine::ByteView bytes) {
    std::unique_lock lock(m_queueGuard);
    m_queue.emplace_back(bytes.begin(), bytes.end());
    // Behind other entries the thread is awake already, or waits for a window that a wake would not open.
    const bool isFirst = m_queue.size() == 1;
    // Unlocked before the wake, so the woken thread need not wait for this one.
    lock.unlock();
    if (isFirst) m_waker.Wake();
    return 0;
}

void KcpTransport::SendQueued() {
    bool handedOver = false;
    // The lock lives in the loop's header, so it covers the whole loop but not the flush after it.
    for (const std::lock_guard lock(m_queueGuard); !m_queue.empty() && !IsWindowFull(); m_queue.pop_front()) {
        m_kcp.Send(m_queue.front());
        handedOver = true;
    }
    if (handedOver && (!m_options.writeDelay || IsWindowFull())) m_kcp.Flush(Kcp::Clock());
}

bool KcpTransport::IsWindowFull() const {
    // The smaller window decides: with 32 and 128, it is full at 32 waiting segments.
    return m_kcp.WaitingSegments() >= std::min(m_kcp.SendWindow(), m_kcp.RemoteWindow());
}

void KcpTransport::SendDatagram(engine::ByteView datagram) {
    try {
        m_socket.Send(datagram);
    } catch (const engine::SocketError&) {
        if (IsRunning()) m_onSendError();
    }
}

bool KcpTransport::ReceiveDatagram() {
    const uint32_t now = Kcp::Clock();
    std::optional<std::chrono::milliseconds> timeout;
    // Unsigned subtraction stays right when the clock wraps: due 5 and now 4294967290 give 11 ms.
    // With nothing due, the wait has no timeout.
    if (const std::optional<uint32_t> due = m_kcp.Check(now)) timeout.emplace(*due - now);

    size_t size = 0;
    try {
        size = m_socket.ReceiveDatagram(m_datagram, m_waker, timeout).value_or(0);
    } catch (const engine::SocketError&) {
        // A refused datagram is the only way in which UDP tells that the server has gone.
        return false;
    }
    const Kcp::InputOptions options{.ackAtOnce = m_options.ackNoDelay};
    return size == 0 ||
           m_kcp.Input({m_datagram.data(), size}, Kcp::Clock(), options) == Kcp::InputResult::Accepted;
}
