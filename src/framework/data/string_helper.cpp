/*
 * Reshapes, searches, measures and trims texts, and keeps no state between calls. Searching and
 * changing case work on bytes, while trimming, removing and padding count decoded characters, so
 * that a character of several bytes stays whole. The two searches between marks are built from the
 * first and last ones. The width on screen comes from the ASCII form of the text, which the
 * shortening to a width uses in turn.
 */
#include "framework/data/string_helper.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/utf8.h"

namespace Zol {
namespace {

namespace utf8 = engine::utf8;

constexpr size_t kNowhere = std::string_view::npos;

// A byte of a character outside ASCII falls outside A to Z once converted to `char32_t`, so it
// passes through unchanged.
char Lowered(char c) {
    return StringHelper::IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

char Raised(char c) {
    return StringHelper::IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The case changes before the underscores go, so a leading underscore uses up the change: with
// `Raised`, foo_bar gives Foobar and _foo gives foo.
std::string Joined(std::string_view words, char (*changeCase)(char)) {
    std::string text(words);
    if (!text.empty()) text.front() = changeCase(text.front());
    std::erase(text, '_');
    return text;
}

std::string Padding(std::string_view text, int totalWidth, char32_t paddingChar) {
    // Signed, because an unsigned difference would wrap for a text longer than the width. Such a
    // text gets no padding.
    const int64_t missing = totalWidth - static_cast<int64_t>(utf8::Length(text));
    return utf8::Encode(std::u32string(std::max<int64_t>(missing, 0), paddingChar));
}

}  // namespace

std::string StringHelper::Pascal(std::string_view ctx) {
    return Joined(ctx, Raised);
}

std::string StringHelper::Camel(std::string_view ctx) {
    return Joined(ctx, Lowered);
}

std::string StringHelper::Snake(std::string_view ctx) {
    std::string text;
    for (const char c : ctx) {
        if (IsUpper(c)) text += '_';
        text += Lowered(c);
    }
    return text;
}

std::string StringHelper::ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lowered);
    return lower;
}

int StringHelper::GetStrCount(std::string_view strOriginal, std::string_view strSymbol) {
    // `find` would match an empty symbol at every position, the end included.
    if (strSymbol.empty()) return 0;
    int count = 0;
    // Moves on by one byte and not by the length of the symbol, so aa is counted twice in aaa.
    for (size_t at = strOriginal.find(strSymbol); at != kNowhere; at = strOriginal.find(strSymbol, at + 1)) {
        ++count;
    }
    return count;
}

std::string StringHelper::GetFirstStr(std::string_view strOriginal, std::string_view strSymbol) {
    // When nothing is found, `find` returns `npos`, which `substr` takes as the whole text. The
    // empty symbol is given `npos` by hand, as `find` would place it at 0 and leave nothing.
    return std::string(strOriginal.substr(0, strSymbol.empty() ? kNowhere : strOriginal.find(strSymbol)));
}

std::string StringHelper::GetLastStr(std::string_view strOriginal, std::string_view strSymbol) {
    const size_t at = strSymbol.empty() ? kNowhere : strOriginal.rfind(strSymbol);
    // For a/b/c and a slash, `at` is 3 and the text from 4 on is c.
    return std::string(strOriginal.substr(at == kNowhere ? 0 : at + strSymbol.size()));
}

std::string StringHelper::GetTwoMiddleFirstStr(std::string_view strOriginal, std::string_view strFirst,
                                               std::string_view strLast) {
    // With square brackets as marks, [a][b] is first cut to [a and then to a.
    return GetLastStr(GetFirstStr(strOriginal, strLast), strFirst);
}

std::string StringHelper::GetTwoMiddleLastStr(std::string_view strOriginal, std::string_view strFirst,
                                              std::string_view strLast) {
    // The same [a][b] is first cut to b] and then to b.
    return GetFirstStr(GetLastStr(strOriginal, strFirst), strLast);
}

int StringHelper::GetStrLength(std::string_view str) {
    const engine::Bytes ascii = Str2Byte(str);
    // The bytes are counted once and the question marks once more, so the letter a and one Chinese
    // character have the width 1 + 2 = 3.
    return static_cast<int>(std::ssize(ascii) + std::count(ascii.begin(), ascii.end(), '?'));
}

std::string StringHelper::GetLeftStr(std::string_view str, int length, std::string_view endStr) {
    if (length >= GetStrLength(str)) return std::string(str);
    // A negative length counts as zero, which leaves `endStr` alone.
    return std::string(utf8::Substring(str, 0, std::max(length, 0))).append(endStr);
}

engine::Bytes StringHelper::Str2Byte(std::string_view str) {
    engine::Bytes ascii;
    // A character beyond U+FFFF is two units and so becomes two question marks.
    for (const char16_t unit : utf8::ToUtf16(str))
        ascii.push_back(unit < 0x80 ? static_cast<uint8_t>(unit) : '?');
    return ascii;
}

bool StringHelper::IsNumber(const engine::Value& obj) {
    const std::string text = obj.ToString();
    return std::all_of(text.begin() + (text.starts_with('-') ? 1 : 0), text.end(), IsDigit);
}

bool StringHelper::IsOnlyLetterOrNumber(std::string_view str) {
    // `all_of` holds for an empty range, so the empty text has to be refused separately.
    return !str.empty() &&
           std::all_of(str.begin(), str.end(), [](char c) { return IsDigit(c) || IsLower(Lowered(c)); });
}

std::string StringHelper::RemoveStartOrEndStr(std::string_view strOriginal, std::string_view startStr,
                                              std::string_view endStr) {
    // Decoded first, because a search for single bytes could match a part of another character.
    std::u32string text = utf8::Decode(strOriginal);
    text.erase(0, text.find_first_not_of(utf8::Decode(startStr)));
    // If all that is left is to be trimmed, `npos` + 1 wraps to 0 and the whole text goes.
    text.erase(text.find_last_not_of(utf8::Decode(endStr)) + 1);
    return utf8::Encode(text);
}

std::string StringHelper::RemoveStr(std::string_view strOriginal, int startIndex, int count) {
    std::u32string text = utf8::Decode(strOriginal);
    // Subtracting avoids the sum of start and count, which could overflow an int. A start right at
    // the end passes with a count of 0.
    if (startIndex < 0 || count < 0 || count > std::ssize(text) - startIndex) {
        throw engine::ArgumentError("The characters to remove are not inside the text");
    }
    return utf8::Encode(text.erase(startIndex, count));
}

std::string StringHelper::LeftPadStr(std::string_view strOriginal, int totalWidth, char32_t paddingChar) {
    return Padding(strOriginal, totalWidth, paddingChar).append(strOriginal);
}

std::string StringHelper::RightPadStr(std::string_view strOriginal, int totalWidth, char32_t paddingChar) {
    return std::string(strOriginal) + Padding(strOriginal, totalWidth, paddingChar);
}

}  // namespace Zol
