#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/value.h"

/// Fills the placeholders of a format text that is known only at run time: "{0}", with a width as in "{0,5}"
/// or "{0,-5}", and for numbers a form as in "{0:D3}", "{0:X2}", "{0:F1}" or "{0:N0}". "{{" and "}}" stand
/// for braces. Throws `engine::ArgumentError` for a malformed text or a missing argument.
std::string FormatText(std::string_view format, std::span<const engine::Value> arguments);

/// Turns arguments into values, widening the enumerations and integers that a value does not hold.
template <class... Args>
std::array<engine::Value, sizeof...(Args)> FormatArguments(const Args&... arguments) {
    [[maybe_unused]] const auto toValue = []<class T>(const T& argument) -> engine::Value {
        if constexpr (std::is_enum_v<T> || (std::is_unsigned_v<T> && !std::is_same_v<T, bool>)) {
            return static_cast<int64_t>(argument);
        } else {
            return argument;
        }
    };
    return {toValue(arguments)...};
}
