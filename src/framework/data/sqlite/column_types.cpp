/*
 * Turns GUIDs and calendar times into text and back, and gives each column type its own type
 * description. Both date functions count from the same first day, so a time that is written and
 * parsed again keeps its whole seconds and loses only the fraction. The descriptions at the end
 * share one kind, so readers have to tell them apart by address.
 */
#include "framework/data/sqlite/column_types.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace Quillet {
namespace {

namespace chrono = std::chrono;

using Ticks = chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// Tick 0 is the midnight that begins this day, so 864,000,000,000 ticks, one day, print as
// "0001-01-02 00:00:00".
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;

template <class T>
const engine::TypeInfo& OpaqueType() {
    // One static object exists for each `T`, so its address identifies the type.
    static const engine::detail::PlainType<T> type(engine::TypeKind::Other);
    return type;
}

}  // namespace

Guid Guid::Parse(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char letter) { return letter == '-' || letter == '{' || letter == '}'; });
    Guid guid;
    // The digits are checked here because the loop below ignores what `from_chars` answers.
    if (digits.size() != 2 * guid.bytes.size() ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw engine::ArgumentError("The text is no GUID");
    }
    for (size_t i = 0; i < guid.bytes.size(); ++i) {
        // Two digits make one byte, so "1f" becomes 31.
        std::from_chars(&digits[2 * i], &digits[2 * i + 2], guid.bytes[i], 16);
    }
    return guid;
}

std::string Guid::ToString() const {
    std::string text = fmt::format("{:02x}", fmt::join(bytes, ""));
    // Goes from the back, so that an inserted hyphen does not shift the positions still to come.
    for (const size_t position : {20, 16, 12, 8}) text.insert(position, 1, '-');
    return text;
}

std::string DateTimeText(Zol::DateTime time) {
    const auto days = chrono::floor<chrono::days>(Ticks(time.ticks));
    const chrono::year_month_day date(kFirstDay + days);
    const chrono::hh_mm_ss clock(Ticks(time.ticks) - days);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

Zol::DateTime ParseDateTime(std::string_view text) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int end = 0;
    // `end` is set after the date and again after the seconds. "2024-05-06" gives 10, its full
    // length, but "2024-05-06 07:08" also stops at 10 of 16 characters and is refused below.
    std::sscanf(std::string(text).c_str(), "%4d-%2u-%2u%n%*1[ T]%2u:%2u:%2u%n", &year, &month, &day, &end,
                &hour, &minute, &second, &end);
    const chrono::year_month_day date = chrono::year(year) / chrono::month(month) / chrono::day(day);
    if (end != std::ssize(text) || year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) {
        throw engine::ArgumentError("The text is no date and time");
    }
    const Ticks ticks = chrono::sys_days(date) - kFirstDay + chrono::hours(hour) + chrono::minutes(minute) +
                        chrono::seconds(second);
    return {ticks.count()};
}

}  // namespace Quillet

namespace engine {

// clang-format off
template <> const TypeInfo& TypeOf<Zol::DateTime>() { return Quillet::OpaqueType<Zol::DateTime>(); }
template <> const TypeInfo& TypeOf<Quillet::TimeSpan>() { return Quillet::OpaqueType<Quillet::TimeSpan>(); }
template <> const TypeInfo& TypeOf<Quillet::DateTimeOffset>() { return Quillet::OpaqueType<Quillet::DateTimeOffset>(); }
template <> const TypeInfo& TypeOf<Quillet::Guid>() { return Quillet::OpaqueType<Quillet::Guid>(); }
// clang-format on

}  // namespace engine
