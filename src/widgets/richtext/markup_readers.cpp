/*
 * Turns pieces of markup into numbers, colors and fonts, with a fallback or an empty answer for
 * what cannot be read. The stringTo functions and ParseColor convert text that is already cut out.
 * The Parser functions cut it out themselves, starting behind `position`, and move `position` on
 * by what they consume. They need `position` to lie inside the text, since substr throws beyond
 * its end.
 */
#include "widgets/richtext/markup_readers.h"

#include <cmath>

#include "engine/core/parse_number.h"
#include "engine/core/utf8.h"
#include "widgets/richtext/color_const.h"
#include "widgets/richtext/tools.h"

namespace QEL::Tools {
namespace {

constexpr size_t kRgbDigits = 6;
constexpr size_t kRgbaDigits = 8;
constexpr size_t kMaxFontName = 10;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// From "s123x" with `position` on the "s" and two digits allowed it takes "12" and leaves
// `position` on the "3".
std::string_view TakeNumber(std::string_view text, size_t& position, size_t digits, bool takesPoint) {
    const std::string_view rest = text.substr(position + 1);
    size_t length = 0;
    for (size_t limit = digits; length < std::min(limit, rest.size()); ++length) {
        const bool isPoint = takesPoint && rest[length] == '.';
        if (!isPoint && !IsDigit(rest[length])) break;
        // The point gets room of its own: with three digits allowed, "12.34" gives "12.3". It must
        // come before the digits run out, so with two allowed "12.5" gives "12".
        if (isPoint) limit = digits + 1;
    }
    if (length > 0) position += 1 + length;
    return rest.substr(0, length);
}

}  // namespace

size_t NextOf::In(std::string_view text, size_t from) {
    // An answer holds for every start between the one it was searched from and the place found.
    // With a match at 10 searched from 3, asking from 7 costs nothing, while 11 or 2 searches
    // again.
    const bool isKnown = m_from <= from && (m_at == std::string_view::npos || m_at >= from);
    if (!isKnown) {
        m_from = from;
        m_at = text.find(m_character, from);
    }
    return m_at;
}

int stringToInt(std::string_view text, int fallback) {
    return engine::ParseNumber<int>(text).value_or(fallback);
}

float stringToFloat(std::string_view text, float fallback) {
    const std::optional<float> number = engine::ParseNumber<float>(text);
    // Infinity and NaN take the fallback; NaN would pass through clamp unchanged. 250000 becomes
    // 100000.
    return number && std::isfinite(*number) ? std::clamp(*number, -kMaxLength, kMaxLength) : fallback;
}

bool IsHexadecimal(char character) {
    return IsDigit(character) || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

int HexToDecimal(char character) {
    if (!IsHexadecimal(character)) return 15;
    // Both cases give the same value: "b" and "B" are 10 + 1 = 11. The test for lower case works
    // because capitals come first in ASCII.
    return IsDigit(character) ? character - '0' : 10 + character - (character >= 'a' ? 'a' : 'A');
}

std::optional<engine::Color> ParseColor(std::string_view text, size_t offset) {
    const std::string_view digits = text.substr(std::min(offset, text.size()));
    if (digits.size() < kRgbDigits) return std::nullopt;
    const auto channel = [&](size_t at) {
        // "80" gives 8 * 16 + 0 = 128, so about 0.5. A character that is no digit counts as 15, so
        // it brightens the channel and does not fail the color.
        return static_cast<float>(HexToDecimal(digits[at]) * 16 + HexToDecimal(digits[at + 1])) / 255;
    };
    // With seven characters the last is ignored and the color is opaque.
    return engine::Color{channel(0), channel(2), channel(4), digits.size() < kRgbaDigits ? 1 : channel(6)};
}

engine::Color ParseColor(std::string_view text, size_t offset, const engine::Color& fallback) {
    return ParseColor(text, offset).value_or(fallback);
}

std::optional<int> ParserInt(std::string_view text, size_t& position, size_t digits) {
    const std::string_view number = TakeNumber(text, position, digits, false);
    // Digits that do not parse as an int give -1, which no unsigned run of digits can spell, and
    // they still count as read.
    return number.empty() ? std::nullopt : std::optional(stringToInt(number, -1));
}

std::optional<float> ParserFloat(std::string_view text, size_t& position, size_t digits) {
    const std::string_view number = TakeNumber(text, position, digits, true);
    return number.empty() ? std::nullopt : std::optional(stringToFloat(number, 0));
}

engine::Color ParserColorName(std::string_view text, size_t& position, const engine::Color& fallback,
                              NextOf& nameEnds) {
    if (position + 1 >= text.size()) return fallback;
    // From here on `position` has left the code's letter, even when the fallback is returned. With
    // no closing bracket it stays on the "[".
    const std::string_view rest = text.substr(++position);
    if (rest.front() == '[') {
        const size_t end = nameEnds.In(text, position);
        if (end == std::string_view::npos) return fallback;
        const std::string_view name = text.substr(position + 1, end - position - 1);
        position = end + 1;
        return ColorConst::Get(name, fallback);
    }
    size_t digits = 0;
    while (digits < std::min(kRgbaDigits, rest.size()) && IsHexadecimal(rest[digits])) ++digits;
    position += digits;
    // Fewer than six digits are consumed all the same, but give the fallback.
    return ParseColor(rest.substr(0, digits), 0, fallback);
}

engine::Shared<engine::Font> ParserFontName(std::string_view text, size_t& position) {
    const std::string_view longest = engine::utf8::Substring(text.substr(position + 1), 0, kMaxFontName);
    // The longest name is tried first, so that a font whose name begins with another's is found.
    // Lengths count characters, to avoid cutting one in half, while `position` advances by bytes.
    for (size_t length = engine::utf8::Length(longest); length > 0; --length) {
        const std::string_view name = engine::utf8::Substring(longest, 0, length);
        if (engine::Shared<engine::Font> font = GetFont(name)) {
            position += 1 + name.size();
            return font;
        }
    }
    return nullptr;
}

}  // namespace QEL::Tools
