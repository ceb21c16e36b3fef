#pragma once

// The readers of the values that stand in markup. None of them trusts the text.

#include <optional>
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/font.h"

namespace QEL::Tools {

/// Finds the next place of one character in one text. Asked again from further on, it searches anew only
/// when the place it found lies behind, so that openings without a close make it read the text once, not
/// once for each.
class NextOf {
public:
    explicit NextOf(char character) : m_character(character) {}

    /// Where the character stands first at or after `from` in `text`, which must be the text of earlier
    /// questions; `npos` if nowhere.
    size_t In(std::string_view text, size_t from);

private:
    char m_character;
    size_t m_from = std::string_view::npos;  ///< Where the search began that found `m_at`.
    size_t m_at = std::string_view::npos;
};

/// No length in markup counts for more than this, so that layout stays finite and exact.
inline constexpr float kMaxLength = 100'000;

/// The whole text as a number, or else `fallback`. A float is limited to `kMaxLength` either way.
int stringToInt(std::string_view text, int fallback);
float stringToFloat(std::string_view text, float fallback);

bool IsHexadecimal(char character);
/// 15 for a character that is no hexadecimal digit.
int HexToDecimal(char character);
/// Reads "RRGGBBAA" at `offset`, or "RRGGBB" when fewer than 8 characters are left; none with fewer than 6.
std::optional<engine::Color> ParseColor(std::string_view text, size_t offset);
engine::Color ParseColor(std::string_view text, size_t offset, const engine::Color& fallback);

// These begin with `position` on the character before the value, and leave it behind what they have read.
// When they answer none it has not moved, so that the code's letter is printed.

/// Up to `digits` digits.
std::optional<int> ParserInt(std::string_view text, size_t& position, size_t digits);
/// The same, with room for a decimal point.
std::optional<float> ParserFloat(std::string_view text, size_t& position, size_t digits);
/// "[name]", or up to 8 hexadecimal digits. `nameEnds` finds the "]" in `text`.
engine::Color ParserColorName(std::string_view text, size_t& position, const engine::Color& fallback,
                              NextOf& nameEnds);
/// The font with the longest name, of up to 10 characters, that the text goes on with.
engine::Shared<engine::Font> ParserFontName(std::string_view text, size_t& position);

}  // namespace QEL::Tools
