/*
 * Reads level texts as numbers and joins a level of two parts into one number. A failed parse is
 * an empty result in TryParseLevel and an exception in ParseLevel, on which JoinedLevel relies for
 * its parts.
 */
#include "ads/level_text.h"

#include <algorithm>
#include <cstdint>

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/parse_number.h"

std::optional<int> TryParseLevel(std::string_view text) {
    return engine::ParseNumber<int>(text);
}

int ParseLevel(std::string_view text) {
    if (const std::optional<int> level = TryParseLevel(text)) return *level;
    throw engine::ArgumentError(fmt::format("The level \"{}\" is not a number", text));
}

std::optional<std::string> JoinedLevel(std::string_view text) {
    constexpr int64_t kLevelStep = 100;
    if (std::ranges::count(text, '_') > 1 || std::ranges::count(text, '-') > 1) return std::nullopt;
    const size_t separator = text.find_first_of("_-");
    // Nothing is parsed here, so a text that is no number passes through as well.
    if (separator == std::string_view::npos) return std::string(text);
    // "12-7" gives 12 * 100 + 7 = 1207. The step is 64 bits wide, which keeps a large first part
    // from overflowing int.
    return std::to_string(ParseLevel(text.substr(0, separator)) * kLevelStep +
                          ParseLevel(text.substr(separator + 1)));
}
