#include "net/sproto/sproto_type_base.h"

#include <limits>

#include <fmt/core.h>

#include "net/sproto/sproto_stream.h"
#include "scripthost/hotfix_manager.h"

namespace {

/// The header counts its words in 16 bits, and a field may need two.
constexpr int kMostFields = std::numeric_limits<uint16_t>::max() / 2;

}  // namespace

SprotoTypeBase::SprotoTypeBase(int max_field_count, engine::ByteView buffer)
    : SprotoTypeBase(max_field_count) {
    deserialize.init(buffer);
}

std::shared_ptr<SprotoTypeBase> SprotoTypeBase::Create(const std::string& fullname) {
    std::shared_ptr<SprotoTypeBase> message = HotfixManager::Instance().Instantiate<SprotoTypeBase>(fullname);
    if (!message) throw engine::InvalidOperationError("No scripts are loaded to make a " + fullname);
    return message;
}

void SprotoTypeBase::Prepare(int max_field_count) {
    if (max_field_count < 0 || max_field_count > kMostFields) {
        SprotoTypeSize::error(fmt::format("invalid field count ({})", max_field_count));
    }
    has_field = SprotoTypeFieldOP(max_field_count);
    serialize = SprotoTypeSerialize(max_field_count);
}

int SprotoTypeBase::init(engine::ByteView buffer, int offset) {
    clear();
    deserialize.init(buffer, offset);
    return DecodeFields();
}

int SprotoTypeBase::init(const SprotoTypeReader& reader) {
    clear();
    deserialize.init(reader);
    return DecodeFields();
}

int SprotoTypeBase::DecodeFields() {
    decode();
    return deserialize.size();
}

engine::Bytes SprotoTypeBase::encode() {
    SprotoStream stream;
    encode(stream);
    return {stream.Written().begin(), stream.Written().end()};
}

void SprotoTypeBase::clear() {
    has_field.clear_field();
    deserialize.clear();
}
