/*
 * Converts a ScriptImage to bytes and back. The bytes are the mark, the version, a checksum over
 * all that follows it, the number of attribute pairs, the pairs as field and name, and then the
 * bytecode up to the end. Parse reads in the order in which Serialize writes, so the two must
 * change together.
 */
#include "engine/script/script_image.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/little_endian.h"

namespace engine {
namespace {

constexpr std::string_view kMark = "MZ";
constexpr uint16_t kVersion = 1;

[[noreturn]] void Refuse(std::string_view problem) {
    throw ContentError("script image", "", problem);
}

/// FNV-1a. It finds damage, and is no defence against forgery.
uint64_t Checksum(ByteView bytes) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

// The length precedes the characters in four bytes: "ab" becomes 02 00 00 00 61 62.
void AppendText(Bytes& out, std::string_view text) {
    AppendLittleEndian(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Moves `rest` past the bytes it returns, which are a view and no copy. The length check keeps
// every read within the image.
ByteView Take(ByteView& rest, size_t count) {
    if (count > rest.size()) Refuse("it is cut short");
    const ByteView taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
}

template <class T>
T TakeNumber(ByteView& rest) {
    return LoadLittleEndian<T>(Take(rest, sizeof(T)).data());
}

std::string TakeText(ByteView& rest) {
    const auto length = TakeNumber<uint32_t>(rest);
    return std::string(AsText(Take(rest, length)));
}

}  // namespace

ScriptImage ScriptImage::Parse(ByteView bytes) {
    if (AsText(Take(bytes, kMark.size())) != kMark) Refuse("it does not begin with \"MZ\"");
    if (const auto version = TakeNumber<uint16_t>(bytes); version != kVersion)
        Refuse(fmt::format("it has version {}, and this program reads version {}", version, kVersion));
    const auto checksum = TakeNumber<uint64_t>(bytes);
    // By now `bytes` starts at offset 12, after 2 bytes of mark, 2 of version and 8 of checksum.
    if (checksum != Checksum(bytes)) Refuse("the checksum is wrong: it is cut short or altered");

    ScriptImage image;
    for (auto count = TakeNumber<uint32_t>(bytes); count > 0; --count) {
        const std::string field = TakeText(bytes);
        image.attributes[field].push_back(TakeText(bytes));
    }
    image.bytecode.assign(bytes.begin(), bytes.end());
    return image;
}

Bytes ScriptImage::Serialize() const {
    uint32_t count = 0;
    // Names are counted, not fields: one field with two attributes and another with one give 3.
    for (const auto& [field, names] : attributes) count += static_cast<uint32_t>(names.size());

    Bytes body;
    AppendLittleEndian(body, count);
    for (const auto& [field, names] : attributes) {
        for (const std::string& name : names) {
            AppendText(body, field);
            AppendText(body, name);
        }
    }
    body.insert(body.end(), bytecode.begin(), bytecode.end());

    Bytes out = ToBytes(kMark);
    AppendLittleEndian(out, kVersion);
    AppendLittleEndian(out, Checksum(body));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace engine
