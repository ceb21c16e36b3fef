#pragma once

#include <string>
#include <string_view>

/// Text by characters. Each byte that is not part of a well-formed character counts as one U+FFFD.
namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xfffd;

/// Reads the character at `offset`, which must lie inside the text, and moves `offset` past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
/// The text's UTF-16 units, a pair of surrogates for each character above U+FFFF.
std::u16string ToUtf16(std::string_view text);
bool IsValid(std::string_view text);
/// The text with U+FFFD in place of each byte that is not well-formed.
std::string Repair(std::string_view text);
size_t Length(std::string_view text);
/// At most `count` characters, from character `first` on.
std::string_view Substring(std::string_view text, size_t first, size_t count = std::string_view::npos);

}  // namespace engine::utf8
