#include "bindings/adaptors/script_connection.h"

#include <utility>

#include "framework/core/runloop.h"
#include "net/peers/network_peer.h"

namespace {

class Call final : public Zol::RunloopObserver {
public:
    explicit Call(std::function<void()> work) : m_work(std::move(work)) {}

    void Operate() override { m_work(); }
    void Reset() override { m_work = nullptr; }

private:
    std::function<void()> m_work;
};

}  // namespace

ServerConnection::ConnectCallback OnMainThread(NetworkPeerBase& peer, std::function<void(bool)> callback) {
    if (!callback) return nullptr;
    const auto held = std::make_shared<std::function<void(bool)>>(std::move(callback));
    return [&peer, held, mainThread = std::this_thread::get_id()](bool connected) {
        if (std::this_thread::get_id() == mainThread) return (*held)(connected);
        // The channel's thread reports once, and may outlast the call: it must be left an empty share.
        peer.PostCall([held, connected] { std::exchange(*held, nullptr)(connected); });
    };
}

template <class... Args>
auto ScriptConnection::RelayTo(std::function<void(Args...)> ScriptConnection::*callback) {
    return [weak = weak_from_this(), callback](Args... args) {
        Zol::Runloop::Add(std::make_shared<Call>([=] {
            const std::shared_ptr<ScriptConnection> self = weak.lock();
            // A copy, since the script may replace its callback from inside it.
            if (const auto call = self ? (*self).*callback : nullptr) call(args...);
        }));
    };
}

void ScriptConnection::Listen() {
    Zol::Runloop::Instance();
    Connection().recvCallback.Add(RelayTo(&ScriptConnection::recvCallback));
    Connection().errCallback.Add(RelayTo(&ScriptConnection::errCallback));
    Connection().disconnectCallback.Add(RelayTo(&ScriptConnection::disconnectCallback));
}

ServerConnection::ConnectCallback ScriptConnection::Relay(std::function<void(bool)> callback) {
    if (!callback || Connection().State() != ServerConnection::EnumState::kNone) return nullptr;
    m_connectCallback = std::move(callback);
    return RelayTo(&ScriptConnection::m_connectCallback);
}
