#pragma once

// The types that a row's field may have besides the engine's own. A tick is 100 nanoseconds.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"
#include "framework/data/datetime_helper.h"

namespace Quillet {

struct TimeSpan {
    int64_t ticks = 0;
};

/// A moment that is stored in UTC, whatever the connection does with calendar times.
struct DateTimeOffset {
    int64_t utcTicks = 0;
};

struct Guid {
    /// Takes 32 hexadecimal digits, with or without hyphens and braces. Throws `ArgumentError` for other
    /// texts.
    static Guid Parse(std::string_view text);
    /// In lower case, grouped 8-4-4-4-12.
    std::string ToString() const;

    std::array<uint8_t, 16> bytes{};
};

/// "yyyy-MM-dd HH:mm:ss".
std::string DateTimeText(Zol::DateTime time);
/// Also takes the date alone, and a "T" before the time. Throws `ArgumentError` for other texts.
Zol::DateTime ParseDateTime(std::string_view text);

}  // namespace Quillet

namespace engine {

// clang-format off
template <> const TypeInfo& TypeOf<Zol::DateTime>();
template <> const TypeInfo& TypeOf<Quillet::TimeSpan>();
template <> const TypeInfo& TypeOf<Quillet::DateTimeOffset>();
template <> const TypeInfo& TypeOf<Quillet::Guid>();
// clang-format on

}  // namespace engine
