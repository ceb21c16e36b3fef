#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/sproto/sproto_type_size.h"

class SprotoTypeBase;

/// A protocol tag that nothing is known of.
class UnknownProtocolTag : public SprotoError {
public:
    explicit UnknownProtocolTag(int64_t tag) : SprotoError("Unknown protocol tag: " + std::to_string(tag)) {}
};

/// The message types of each protocol tag's request and response. Types go by their full script names.
class ProtocolFunctionDictionary {
public:
    using Message = std::shared_ptr<SprotoTypeBase>;
    /// Makes a message and decodes it from the buffer at the offset.
    using typeFunc = std::function<Message(engine::ByteView buffer, int offset)>;

    /// Empty until it is registered.
    struct Side {
        std::string type;
        typeFunc create;
    };
    struct MetaInfo {
        Side Request;
        Side Response;
    };

    /// `type` is what the side's messages must be, and `fullname` what is made for it. The last call holds.
    void SetRequest(std::string type, int tag, const std::string& fullname);
    void SetResponse(std::string type, int tag, const std::string& fullname);

    /// Null when that side is not registered. These three throw `UnknownProtocolTag`.
    Message GenRequest(int tag, engine::ByteView buffer, int offset = 0) const;
    Message GenResponse(int tag, engine::ByteView buffer, int offset = 0) const;
    const MetaInfo& operator[](int tag) const;

    /// Asking makes the tag known.
    bool HasResponse(int tag) { return static_cast<bool>(m_metaDictionary[tag].Response.create); }

private:
    std::map<int, MetaInfo> m_metaDictionary;
};

/// The base of protocol definitions, which fill their registry in their constructors.
class ProtocolBase {
public:
    virtual ~ProtocolBase() = default;

    /// Never null. An RPC shares it, and so need not keep the definition.
    const std::shared_ptr<ProtocolFunctionDictionary>& Protocol() const { return m_protocol; }

private:
    std::shared_ptr<ProtocolFunctionDictionary> m_protocol = std::make_shared<ProtocolFunctionDictionary>();
};
