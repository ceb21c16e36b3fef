/*
 * Opens a connection over the transport chosen per call and sends messages as frames.
 */
#include "net/channels/client_socket.h"

void ClientSocket::Connect(const std::string& ip, int port, const ConnectCallback& callback,
                           NetworkProtocol protocol) {
    if (!engine::Endpoint::Parse(ip, 0)) throw engine::ArgumentError("\"" + ip + "\" is no IP address");
    // A malformed address throws in any state, but a socket already in use ignores the call and
    // keeps its address and callback.
    if (State() != EnumStage::kNone) return;
    m_ip = ip;
    if (callback) m_connectCallback = callback;
    Open(ip, port, m_connectCallback, {protocol, WriteDelay, AckNoDelay, FrameReader::ZeroSize::EmptyBody});
}

void ClientSocket::SendPacket(uint16_t messageId, std::optional<engine::ByteView> body) {
    if (body && IsConnected()) Send(Frame{messageId, *body}.Pack());
}
