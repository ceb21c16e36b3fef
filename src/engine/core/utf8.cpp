/*
 * Converts between UTF-8, code points and UTF-16, and measures, cuts and checks text by
 * characters. `Next` does the decoding and `Append` the encoding, and both apply the same test for
 * a valid code point. On a malformed sequence `Next` moves just one byte, which guarantees
 * progress and lets the loops resume at the following byte.
 */
#include "engine/core/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace engine::utf8 {
namespace {

// The values 0xd800 to 0xdfff are surrogates, halves of UTF-16 pairs and no characters of their
// own.
bool IsScalar(char32_t character) {
    return character <= 0x10ffff && (character < 0xd800 || character > 0xdfff);
}

size_t EncodedLength(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

size_t Skip(std::string_view text, size_t offset, size_t characters) {
    for (; characters > 0 && offset < text.size(); --characters) Next(text, offset);
    return offset;
}

/// Eight bytes at a time: most text passes, and every text of a database row is asked.
bool IsAscii(std::string_view text) {
    uint64_t bits = 0;
    for (uint64_t word = 0; text.size() >= sizeof word; text.remove_prefix(sizeof word)) {
        std::memcpy(&word, text.data(), sizeof word);
        bits |= word;
    }
    // The up to seven bytes left over land in the low byte, which the mask tests as well.
    for (const char byte : text) bits |= static_cast<uint8_t>(byte);
    return (bits & 0x8080'8080'8080'8080) == 0;
}

}  // namespace

char32_t Next(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    // The leading one bits give the length: 0xe2 has three. A single one marks a stray trailing
    // byte, and more than four is no UTF-8.
    const auto length = static_cast<size_t>(std::countl_one(lead));
    if (length < 2 || length > 4 || offset + length - 1 > text.size()) return kReplacement;

    char32_t character = lead & (0x7fu >> length);
    for (const char byte : text.substr(offset, length - 1)) {
        if ((byte & 0xc0) != 0x80) return kReplacement;
        character = character << 6 | (byte & 0x3f);
    }
    // Refuses overlong forms: 0xc0 0x80 decodes to 0, which needs one byte, not two. Here `offset`
    // is still just past the lead byte.
    if (!IsScalar(character) || EncodedLength(character) != length) return kReplacement;
    offset += length - 1;
    return character;
}

void Append(std::string& text, char32_t character) {
    if (!IsScalar(character)) character = kReplacement;
    size_t trailing = EncodedLength(character) - 1;
    // For three bytes, 0xff80 >> 2 is 0x3fe0, of which the cast keeps 0xe0.
    const unsigned marker = trailing == 0 ? 0 : 0xff80u >> trailing;
    text += static_cast<char>(marker | character >> (6 * trailing));
    while (trailing-- > 0) text += static_cast<char>(0x80 | (character >> (6 * trailing) & 0x3f));
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    for (size_t offset = 0; offset < text.size();) characters += Next(text, offset);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) Append(text, character);
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : Decode(text)) {
        if (character < 0x10000) {
            units += static_cast<char16_t>(character);
        } else {
            // U+1F600 leaves 0xf600, whose upper bits give 0xd83d and whose lower ten give 0xde00.
            units += static_cast<char16_t>(0xd800 + ((character - 0x10000) >> 10));
            units += static_cast<char16_t>(0xdc00 + ((character - 0x10000) & 0x3ff));
        }
    }
    return units;
}

bool IsValid(std::string_view text) {
    if (IsAscii(text)) return true;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        // A genuine U+FFFD takes three bytes, so a step of one byte tells a failure apart from it.
        if (Next(text, offset) == kReplacement && offset == start + 1) return false;
    }
    return true;
}

std::string Repair(std::string_view text) {
    return IsValid(text) ? std::string(text) : Encode(Decode(text));
}

size_t Length(std::string_view text) {
    size_t length = 0;
    for (size_t offset = 0; offset < text.size(); ++length) Next(text, offset);
    return length;
}

std::string_view Substring(std::string_view text, size_t first, size_t count) {
    // `Skip` stops at the end of the text, so a `first` beyond it gives an empty view instead of
    // an exception.
    const size_t begin = Skip(text, 0, first);
    return text.substr(begin, Skip(text, begin, count) - begin);
}

}  // namespace engine::utf8
