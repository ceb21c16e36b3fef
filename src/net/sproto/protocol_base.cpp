/*
 * Turns a protocol tag and a buffer into a decoded request or response. Registration stores for
 * each side the expected type name and a function that creates and decodes the message; generation
 * looks up the tag, runs that function and compares the type names. An unknown tag throws, while a
 * known tag without that side gives null.
 */
#include "net/sproto/protocol_base.h"

#include <fmt/core.h>

#include "net/sproto/sproto_type_base.h"

namespace {

using Message = ProtocolFunctionDictionary::Message;
using Side = ProtocolFunctionDictionary::Side;

// The name is captured by value and resolved at each creation, so nothing here needs the type to
// exist at registration.
Side SideOf(std::string type, const std::string& fullname) {
    return {std::move(type), [fullname](engine::ByteView buffer, int offset) {
                Message message = SprotoTypeBase::Create(fullname);
                message->init(buffer, offset);
                return message;
            }};
}

Message Generate(const Side& registered, engine::ByteView buffer, int offset) {
    // A copy, since the script that runs here may register the side anew.
    const Side side = registered;
    Message message = side.create ? side.create(buffer, offset) : nullptr;
    if (message && message->TypeName() != side.type) {
        SprotoTypeSize::error(
            fmt::format("sproto type: {} not is expected. [{}]", message->TypeName(), side.type));
    }
    return message;
}

}  // namespace

void ProtocolFunctionDictionary::SetRequest(std::string type, int tag, const std::string& fullname) {
    // Makes the entry if the tag is new, and leaves its other side alone.
    m_metaDictionary[tag].Request = SideOf(std::move(type), fullname);
}

void ProtocolFunctionDictionary::SetResponse(std::string type, int tag, const std::string& fullname) {
    m_metaDictionary[tag].Response = SideOf(std::move(type), fullname);
}

Message ProtocolFunctionDictionary::GenRequest(int tag, engine::ByteView buffer, int offset) const {
    return Generate((*this)[tag].Request, buffer, offset);
}

Message ProtocolFunctionDictionary::GenResponse(int tag, engine::ByteView buffer, int offset) const {
    return Generate((*this)[tag].Response, buffer, offset);
}

const ProtocolFunctionDictionary::MetaInfo& ProtocolFunctionDictionary::operator[](int tag) const {
    // `find` adds no entry, so asking for an unknown tag does not make it known.
    const auto found = m_metaDictionary.find(tag);
    if (found == m_metaDictionary.end()) throw UnknownProtocolTag(tag);
    return found->second;
}
