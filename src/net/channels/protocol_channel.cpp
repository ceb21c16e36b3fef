/*
 * Opens channels with the options their subclass supplies, and raises errors and messages through
 * the connection's callbacks.
 */
#include "net/channels/protocol_channel.h"

void ProtocolChannel::Connect(const std::string& ip, int port, const ConnectCallback& callback) {
    Open(ip, port, callback, ConnectOptions());
}

engine::Bytes ProtocolChannel::PackMessage(uint16_t messageId, engine::ByteView body) {
    return Frame{messageId, body}.Pack();
}

void ProtocolChannel::Error(NetworkReason reason, bool close) {
    // The callback hears the reason before any close begins.
    errCallback(reason);
    if (close) Close();
}

void ProtocolChannel::RecvMessage(uint32_t messageId, engine::Bytes body) {
    recvCallback(messageId, StreamByteHelper::BytesToStream(std::move(body)));
}
