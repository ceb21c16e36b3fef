/*
 * Gives scripts byte streams, managed peers, and lower-level connections whose events arrive
 * through script callbacks. NetworkPeer and PeerMgr are bound directly as components. The channels
 * and ClientSocket are bound through ScriptConnectionOf, which holds the C++ connection as a
 * member, while the callbacks, connection state and Close come from the common base
 * ScriptConnection.
 */
#include "bindings/adaptors/script_connection.h"
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "net/channels/client_socket.h"
#include "net/channels/protocol_channel.h"
#include "net/peers/network_peer.h"
#include "net/peers/peer_mgr.h"

using namespace engine;

namespace {

void BindStream(ScriptApi& api) {
    api.Enum<SeekOrigin>(
        "SeekOrigin",
        {{"Begin", SeekOrigin::Begin}, {"Current", SeekOrigin::Current}, {"End", SeekOrigin::End}});
    // No constructor is registered, so scripts get a stream from calls such as BytesToStream or
    // from a callback. Position has no setter; Seek moves it.
    api.Class<ByteStream>("ByteStream")
        .Property("Length", &ByteStream::Length)
        .Property("Position", &ByteStream::Position)
        .Method("Seek(offset, origin)", &ByteStream::Seek)
        .Method("ReadByte", &ByteStream::ReadByte)
        .Method("ToArray", &ByteStream::ToArray);
    api.Namespace("StreamByteHelper")
        .Function("StreamToBytes(stream)", &StreamByteHelper::StreamToBytes)
        .Function("BytesToStream(bytes)", &StreamByteHelper::BytesToStream);
}

// The callback is wrapped by OnMainThread before the peer receives it, because script code may run
// on the main thread only. Handing it over bare would tie it to whatever thread the peer reports
// on.
void Connect(NetworkPeer& peer, const std::string& address, int port, std::function<void(bool)> callback,
             NetworkProtocol protocol) {
    peer.Connect(address, port, OnMainThread(peer, std::move(callback)), protocol);
}

void BindPeers(ScriptApi& api) {
    api.Enum<NetworkProtocol>("NetworkProtocol",
                              {{"KCP", NetworkProtocol::KCP}, {"TCP", NetworkProtocol::TCP}});
    BindComponent<NetworkPeer>(api, "NetworkPeer")
        .Property("Name", &NetworkPeer::Name, &NetworkPeer::SetName)
        .Property("Protocol", &NetworkPeer::Protocol)
        .Property("Address", &NetworkPeer::Address)
        .Property("Port", &NetworkPeer::Port)
        .Property("Valid", &NetworkPeer::Valid)
        .Property("EmulateDelayMS", &NetworkPeer::EmulateDelayMS, &NetworkPeer::SetEmulateDelayMS)
        .Field("DebugMessage", &NetworkPeer::DebugMessage)
        .Method("Connect(address, port, callback, protocol)", &Connect)
        .Method("SendMessage(messageId, body)",
                [](NetworkPeer& self, uint16_t id, const std::optional<Bytes>& body) {
                    // body is optional, so a script can send an id with no body, which stays
                    // distinct from an empty one.
                    self.SendMessage(id, body);
                })
        .Method("PostStream(messageId, body)", &NetworkPeer::PostStream)
        .Method("Polling", &NetworkPeer::Polling)
        .Method("Stop", &NetworkPeer::Stop);
    BindComponent<PeerMgr>(api, "PeerMgr")
        .Method("Get(name)", &PeerMgr::Get)
        .Statics()
        .Property("Instance", &PeerMgr::Instance);
}

// Shared by the TCP and KCP channels. The binder is returned so that the caller can add entries
// for one kind only. Connect<> names no extra argument types, unlike ClientSocket's, which adds
// the protocol; the word template is needed because Held depends on Channel.
template <class Channel>
auto BindChannel(ScriptApi& api, const char* name) {
    using Held = ScriptConnectionOf<Channel>;
    return api.Class<Held, ScriptConnection>(name)
        .Constructor(&Held::Create)
        .Method("Connect(ip, port, callback)", &Held::template Connect<>)
        .Method("SendMessage(frame)",
                [](Held& self, ByteView frame) { return self.connection.SendMessage(frame); });
}

// Needs a connection type with WriteDelay and AckNoDelay members, so it is applied to KcpChannel
// and ClientSocket but not to TcpChannel. Lambdas are used because the switches sit on the wrapped
// connection, not on Held.
template <class T>
void BindKcpSwitches(ClassBinder<ScriptConnectionOf<T>> binder) {
    using Held = ScriptConnectionOf<T>;
    binder
        .Property(
            "WriteDelay", [](Held& self) { return self.connection.WriteDelay; },
            [](Held& self, bool on) { self.connection.WriteDelay = on; })
        .Property(
            "AckNoDelay", [](Held& self) { return self.connection.AckNoDelay; },
            [](Held& self, bool on) { self.connection.AckNoDelay = on; });
}

void BindConnections(ScriptApi& api) {
    using enum NetworkReason;
    api.Enum<NetworkReason>(
        "NetworkReason",
        {{"None", None}, {"RecvError", RecvError}, {"SendError", SendError}, {"ConnectError", ConnectError}});
    api.Callback<void(uint32_t, ByteStream*)>("RecvAction");
    api.Callback<void(NetworkReason)>("NetworkErrorAction");
    // Scripts see ScriptConnection under the name ServerConnection. It is registered before the
    // channels and ClientSocket, which name it as their base and so need not repeat its callbacks.
    api.Class<ScriptConnection>("ServerConnection")
        .Field("recvCallback", &ScriptConnection::recvCallback)
        .Field("errCallback", &ScriptConnection::errCallback)
        .Field("disconnectCallback", &ScriptConnection::disconnectCallback)
        .Property("IsConnected", &ScriptConnection::IsConnected)
        .Method("Close", &ScriptConnection::Close);

    // A channel's SendMessage takes a finished frame, so a script packs id and body here first;
    // ClientSocket's SendPacket takes the two directly.
    api.Namespace("ProtocolChannel").Function("PackMessage(messageId, body)", &ProtocolChannel::PackMessage);
    BindChannel<TcpChannel>(api, "TcpChannel");
    BindKcpSwitches(BindChannel<KcpChannel>(api, "KcpChannel"));

    using Client = ScriptConnectionOf<ClientSocket>;
    // Connect is instantiated with NetworkProtocol, which accounts for the fourth script argument.
    // Stop is bound to Close.
    BindKcpSwitches(api.Class<Client, ScriptConnection>("ClientSocket")
                        .Constructor(&Client::Create)
                        .Method("Connect(ip, port, callback, protocol)", &Client::Connect<NetworkProtocol>)
                        .Method("SendPacket(messageId, body)",
                                [](Client& self, uint16_t id, const std::optional<Bytes>& body) {
                                    self.connection.SendPacket(id, body);
                                })
                        .Property("Address", [](Client& self) { return self.connection.Address(); })
                        .Method("Stop", &Client::Close));
}

}  // namespace

void BindNetwork(ScriptApi& api) {
    BindStream(api);
    BindPeers(api);
    BindConnections(api);
}
