#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Zol {

/// A calendar time without a zone of its own.
struct DateTime {
    int64_t ticks = 0;  ///< Of 100 nanoseconds, since the start of the year 1.

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the ordering's 0 for a pointer.
    auto operator<=>(const DateTime&) const = default;
};

/// Converts between calendar times and the Unix epoch. A time outside the years 1 to 9999 throws
/// `engine::ArgumentError`.
class DatetimeHelper {
public:
    static DateTime GetDateTime(double unixTimeStamp);
    /// `zone` is in hours east of Greenwich.
    static DateTime GetDateTimeByUtcSeconds(double unixTimeStamp, int zone);
    static DateTime GetDateTimeByUtcMilliseconds(int64_t utcTime, int zone);

    /// From the epoch to now, or to `date`.
    static double GetUtcSeconds();
    static double GetUtcMilliseconds();
    static double GetUtcSeconds(DateTime date);
    static double GetUtcMilliseconds(DateTime date);
    static int GetUtcDay();

    /// The components of the time since `origin`, not its totals: 26 hours are 1 day and 2 hours.
    static int GetDeltaDay(DateTime origin);
    static int GetDeltaHours(DateTime origin);
    static int GetDeltaMinutes(DateTime origin);

    /// Such as "1小时2分钟3秒". Components that are 0 are left out.
    static std::string HumanizeTimeString(int64_t seconds);
};

/// The clock of time stamps.
class TimeHelper {
public:
    /// Milliseconds from the epoch to now.
    static int64_t GetTimeStamp();
};

}  // namespace Zol
