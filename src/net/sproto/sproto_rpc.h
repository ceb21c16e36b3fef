#pragma once

#include <optional>

#include "net/sproto/protocol_base.h"

namespace SprotoType {
class Package;
}

/// Builds and dispatches RPC packets: a `SprotoType::Package` and a message, encoded one behind the other and
/// packed. Failures are thrown as `SprotoError`. What it hands out stays usable after it is gone.
class SprotoRpc {
    /// How to decode the reply to each session.
    using Sessions = std::map<int64_t, ProtocolFunctionDictionary::typeFunc>;
    using Registry = std::shared_ptr<const ProtocolFunctionDictionary>;

public:
    using ResponseFunction = std::function<engine::Bytes(SprotoTypeBase& response)>;

    enum class RpcType { REQUEST = 1, RESPONSE = 2 };

    struct RpcInfo {
        RpcType type = RpcType::REQUEST;
        std::optional<int64_t> session;  ///< Of a response.
        std::optional<int> tag;          ///< Of a request.
        std::shared_ptr<SprotoTypeBase> requestObj;
        std::shared_ptr<SprotoTypeBase> responseObj;
        ResponseFunction Response;  ///< Packs the reply to a request that wants one.
    };

    /// Packs the requests of one protocol definition.
    class RpcRequest {
    public:
        /// With a session, which must be new, the RPC that made this will know the reply.
        engine::Bytes Invoke(SprotoTypeBase& request, std::optional<int64_t> session = {}) const;

    private:
        friend class SprotoRpc;

        RpcRequest(Registry protocol, std::shared_ptr<Sessions> sessions)
            : m_protocol(std::move(protocol)), m_sessions(std::move(sessions)) {}

        Registry m_protocol;
        std::shared_ptr<Sessions> m_sessions;
    };

    /// `definition` holds the requests that the other side may send.
    explicit SprotoRpc(const ProtocolBase* definition = nullptr);

    RpcRequest Attach(const ProtocolBase& definition) const;
    /// Decodes the packet that begins at `offset`. A session stays known after its reply.
    RpcInfo Dispatch(engine::ByteView buffer, int offset = 0) const;

private:
    RpcInfo DispatchRequest(const SprotoType::Package& header, engine::ByteView data, int offset) const;
    RpcInfo DispatchResponse(const SprotoType::Package& header, engine::ByteView data, int offset) const;

    Registry m_protocol;
    std::shared_ptr<Sessions> m_sessions = std::make_shared<Sessions>();
};
