#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

/// The number that `text` is, if it is nothing but decimal digits and fits.
inline std::optional<int64_t> ParseByteCount(std::string_view text) {
    int64_t count = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), count);
    if (error != std::errc() || end != text.end() || text.starts_with('-')) return std::nullopt;
    return count;
}
