#include "net/sproto/sproto_rpc.h"

#include <utility>

#include <fmt/core.h>

#include "net/sproto/package.h"
#include "net/sproto/sproto_pack.h"
#include "net/sproto/sproto_stream.h"

namespace {

using SprotoType::Package;

engine::Bytes Packet(std::optional<int> tag, std::optional<int64_t> session, SprotoTypeBase& message) {
    Package header;
    if (tag) header.SetType(*tag);
    if (session) header.SetSession(*session);
    SprotoStream stream;
    header.encode(stream);
    message.encode(stream);
    return SprotoPack::pack(stream.Written());
}

SprotoRpc::ResponseFunction Responder(int64_t session, const std::string& expectedType) {
    return [session, expectedType](SprotoTypeBase& response) {
        if (response.TypeName() != expectedType) {
            SprotoTypeSize::error(
                fmt::format("response type: {} is not expected.({})", response.TypeName(), expectedType));
        }
        return Packet(std::nullopt, session, response);
    };
}

}  // namespace

engine::Bytes SprotoRpc::RpcRequest::Invoke(SprotoTypeBase& request, std::optional<int64_t> session) const {
    const int tag = request.Tag();
    const ProtocolFunctionDictionary::MetaInfo& info = (*m_protocol)[tag];
    if (request.TypeName() != info.Request.type) {
        SprotoTypeSize::error(
            fmt::format("request type: {} not is expected. {}", request.TypeName(), info.Request.type));
    }
    // Packed first, so that a request that cannot be encoded does not use up its session.
    engine::Bytes packet = Packet(tag, session, request);
    if (session && !m_sessions->emplace(*session, info.Response.create).second) {
        SprotoTypeSize::error(fmt::format("Session in use: {}", *session));
    }
    return packet;
}

SprotoRpc::SprotoRpc(const ProtocolBase* definition)
    : m_protocol(definition ? definition->Protocol() : nullptr) {}

SprotoRpc::RpcRequest SprotoRpc::Attach(const ProtocolBase& definition) const {
    return {definition.Protocol(), m_sessions};
}

SprotoRpc::RpcInfo SprotoRpc::Dispatch(engine::ByteView buffer, int offset) const {
    if (offset < 0 || offset > std::ssize(buffer)) SprotoTypeSize::error("invalid pos.");
    const engine::Bytes data = SprotoPack::unpack(buffer.subspan(offset));
    Package header;
    const int headerSize = header.init(data);
    return header.HasType() ? DispatchRequest(header, data, headerSize)
                            : DispatchResponse(header, data, headerSize);
}

SprotoRpc::RpcInfo SprotoRpc::DispatchRequest(const Package& header, engine::ByteView data,
                                              int offset) const {
    if (!m_protocol || !std::in_range<int>(header.type())) throw UnknownProtocolTag(header.type());
    const auto tag = static_cast<int>(header.type());
    RpcInfo info{
        .type = RpcType::REQUEST, .tag = tag, .requestObj = m_protocol->GenRequest(tag, data, offset)};
    if (header.HasSession()) info.Response = Responder(header.session(), (*m_protocol)[tag].Response.type);
    return info;
}

SprotoRpc::RpcInfo SprotoRpc::DispatchResponse(const Package& header, engine::ByteView data,
                                               int offset) const {
    if (!header.HasSession()) SprotoTypeSize::error("session not found");
    const auto found = m_sessions->find(header.session());
    if (found == m_sessions->end())
        SprotoTypeSize::error(fmt::format("Unknown session: {}", header.session()));
    const ProtocolFunctionDictionary::typeFunc& create = found->second;
    return {.type = RpcType::RESPONSE,
            .session = header.session(),
            .responseObj = create ? create(data, offset) : nullptr};
}
