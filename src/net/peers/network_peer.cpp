/*
 * Brings what a channel reports on other threads over to the main thread. `Listen` turns each
 * report into a queued message, and `Polling` swaps the queue out under its lock and handles the
 * messages without it. When a delay is emulated, they pass through `m_delayQueue` first, still in
 * order. `NetworkPeer` then publishes them as events.
 */
#include "net/peers/network_peer.h"

#include "engine/core/reflection.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "net/channels/protocol_channel.h"

namespace {

std::shared_ptr<ProtocolChannel> MakeChannel(NetworkProtocol protocol) {
    switch (protocol) {
        case NetworkProtocol::KCP: return std::make_shared<KcpChannel>();
        case NetworkProtocol::TCP: return std::make_shared<TcpChannel>();
    }
    Log::Error("创建通信管道失败：未找到对应协议的管道对象 " + std::to_string(static_cast<int>(protocol)));
    return nullptr;
}

// Removes the element before its handler runs, so that one whose handler throws is not handled
// twice.
template <class T>
T TakeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

void NetworkPeerBase::Describe(engine::TypeBuilder<NetworkPeerBase>& type) {
    type.Base<engine::Component>().Field("DebugMessage", &NetworkPeerBase::DebugMessage);
}

void NetworkPeerBase::Connect(const std::string& address, int port,
                              const ServerConnection::ConnectCallback& callback, NetworkProtocol protocol) {
    if (m_channel) return Log::TAM("警告：已连接网络");
    // Held here too, since the callback may stop the peer.
    const std::shared_ptr<ProtocolChannel> channel = m_channel = MakeChannel(protocol);
    if (!channel) {
        if (callback) callback(false);
        return;
    }
    // Comes before connecting, which may already report errors.
    Listen(*channel);
    m_protocol = protocol;
    m_address = address;
    m_port = port;
    channel->Connect(address, port, callback);
}

void NetworkPeerBase::Listen(ProtocolChannel& channel) {
    channel.recvCallback.Add([this](uint32_t messageId, const Body& body) { PostStream(messageId, body); });
    channel.disconnectCallback.Add([this] { PostStream(kDisconnected, nullptr); });
    channel.errCallback.Add([this](NetworkReason reason) {
        switch (reason) {
            case NetworkReason::RecvError: return PostStream(kRecvError, nullptr);
            case NetworkReason::SendError: return PostStream(kSendError, nullptr);
            case NetworkReason::ConnectError: return PostStream(kConnectError, nullptr);
            case NetworkReason::None: return;
        }
    });
}

void NetworkPeerBase::SendMessage(uint16_t messageId, std::optional<engine::ByteView> body) {
    // Only a missing body is refused; one of zero length passes.
    if (messageId == 0 || !body) return Log::Error("发送消息出错：消息id为0或者消息数据为空！");
    if (!m_channel) return Log::Error("发送消息出错：消息通道为空！");
    m_channel->SendMessage(ProtocolChannel::PackMessage(messageId, *body));
}

void NetworkPeerBase::Stop() {
    if (!m_channel) return;
    // What the channel reports while closing is queued by the listeners, and so reaches the
    // handlers in a later round of `Polling`.
    m_channel->Close();
    m_channel.reset();
}

bool NetworkPeerBase::Valid() const {
    return m_channel && m_channel->IsConnected();
}

void NetworkPeerBase::Post(MsgData message) {
    // Only the main thread touches this flag, so it needs no lock.
    if (std::this_thread::get_id() == m_mainThread) m_handlerPosted = true;
    const std::lock_guard lock(m_msgQueueGuard);
    m_msgQueue.push_back(std::move(message));
}

void NetworkPeerBase::Polling() {
    // The oldest go first: delayed messages, then what a throwing handler left in `m_taken`, then
    // the new ones.
    ProcessDelayed();
    ProcessTaken();
    // Only the handlers' own posts prolong the step, so that a server's flood cannot hold the frame up for
    // ever.
    do {
        m_handlerPosted = false;
        std::unique_lock lock(m_msgQueueGuard);
        // `m_taken` has been drained by now, so the swap leaves the queue empty.
        m_taken.swap(m_msgQueue);
        lock.unlock();
        ProcessTaken();
    } while (m_handlerPosted);
}

void NetworkPeerBase::ProcessDelayed() {
    // The front has waited longest, so the first that is not due ends the search. Without a delay,
    // all that is left goes out at once.
    while (!m_delayQueue.empty() &&
           (m_emulateDelayMS == 0 || m_delayQueue.front().IsTimeup(m_emulateDelayMS))) {
        Process(TakeFirst(m_delayQueue).message);
    }
}

void NetworkPeerBase::ProcessTaken() {
    while (!m_taken.empty()) {
        // Even with the delay switched off, messages line up behind those still waiting, or they
        // would overtake them.
        if (m_emulateDelayMS > 0 || !m_delayQueue.empty()) {
            m_delayQueue.push_back({TakeFirst(m_taken), engine::WallClock::Now()});
        } else {
            Process(TakeFirst(m_taken));
        }
    }
}

void NetworkPeerBase::Process(const MsgData& message) {
    message.call ? message.call() : ProcessStream(message.MsgID, message.Data);
}

bool NetworkPeerBase::DelayMsgData::IsTimeup(uint32_t delay) const {
    // Whole milliseconds must exceed the delay: with 100, a wait of 100.9 ms counts as 100 and is
    // not enough, while 101 is.
    return std::chrono::floor<std::chrono::milliseconds>(engine::WallClock::Now() - since).count() > delay;
}

void NetworkPeer::ProcessStream(uint32_t messageId, const Body& body) {
    Zol::CrossCtxEvtManager::PubEvt(std::to_string(messageId),
                                    body ? engine::Value::Of(body) : engine::Value());
}
