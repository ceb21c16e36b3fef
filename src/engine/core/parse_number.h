#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace engine {

/// The decimal number that the whole of `text` is, if it fits. No blank and no "+" belongs to a number.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    return error == std::errc() && end == last ? std::optional(number) : std::nullopt;
}

}  // namespace engine
