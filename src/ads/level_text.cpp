#include "ads/level_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <fmt/core.h>

#include "engine/core/errors.h"

std::optional<int> TryParseLevel(std::string_view text) {
    int level = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, level);
    if (error != std::errc() || end != last) return std::nullopt;
    return level;
}

int ParseLevel(std::string_view text) {
    if (const std::optional<int> level = TryParseLevel(text)) return *level;
    throw engine::ArgumentError(fmt::format("The level \"{}\" is not a number", text));
}

std::optional<std::string> JoinedLevel(std::string_view text) {
    constexpr int64_t kLevelStep = 100;
    if (std::ranges::count(text, '_') > 1 || std::ranges::count(text, '-') > 1) return std::nullopt;
    const size_t separator = text.find_first_of("_-");
    if (separator == std::string_view::npos) return std::string(text);
    return std::to_string(ParseLevel(text.substr(0, separator)) * kLevelStep +
                          ParseLevel(text.substr(separator + 1)));
}
