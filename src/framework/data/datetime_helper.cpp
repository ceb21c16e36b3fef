/*
 * Turns Unix times into calendar times and back, and splits the time since an origin into days,
 * hours and minutes. AfterEpoch adds the zone and kEpoch, while SinceEpoch takes off only kEpoch,
 * as a DateTime does not record its zone. A date made for zone 8 therefore converts back 8 hours
 * late unless the caller allows for it.
 */
#include "framework/data/datetime_helper.h"

#include <chrono>

#include "engine/core/errors.h"
#include "engine/core/time.h"

namespace Zol {
namespace {

namespace chrono = std::chrono;
using Ticks = chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using Seconds = chrono::duration<double>;
using Milliseconds = chrono::duration<double, std::milli>;

/// From the start of the year 1.
constexpr Ticks kEpoch = chrono::days(719'162);
// The first tick of the year 10000, which is itself outside the range.
constexpr Ticks kEndOfCalendar = chrono::days(3'652'059);

void RequireInCalendar(bool inCalendar) {
    if (!inCalendar) throw engine::ArgumentError("The time lies outside the years 1 to 9999");
}

/// To the nearest millisecond, which is all that a double holds of a far date.
DateTime AfterEpoch(Milliseconds time, int zone) {
    // The zone goes on before the check, so the range holds for the local time. 0 seconds in zone
    // 8 give 719,162 days and 8 hours, or 621,356,256,000,000,000 ticks. NaN fails the comparisons
    // and throws.
    time += chrono::hours(zone);
    RequireInCalendar(time >= -kEpoch && time < kEndOfCalendar - kEpoch);
    return {(kEpoch + chrono::round<chrono::milliseconds>(time)).count()};
}

Ticks SinceEpoch(DateTime date) {
    RequireInCalendar(date.ticks >= 0 && date.ticks < kEndOfCalendar.count());
    return Ticks(date.ticks) - kEpoch;
}

Ticks EpochToNow() {
    return chrono::floor<Ticks>(engine::WallClock::Now().time_since_epoch());
}

/// The whole `Unit`s in a duration, cut towards zero.
template <class Unit>
int64_t Whole(auto duration) {
    // A duration of -36 hours gives -1 day, not -2.
    return chrono::duration_cast<Unit>(duration).count();
}

template <class Unit>
int64_t WholeSince(DateTime origin) {
    // The present is taken in UTC, so the origin must be in UTC too.
    return Whole<Unit>(EpochToNow() - SinceEpoch(origin));
}

}  // namespace

DateTime DatetimeHelper::GetDateTime(double unixTimeStamp) {
    return GetDateTimeByUtcSeconds(unixTimeStamp, 0);
}

DateTime DatetimeHelper::GetDateTimeByUtcSeconds(double unixTimeStamp, int zone) {
    return AfterEpoch(Seconds(unixTimeStamp), zone);
}

DateTime DatetimeHelper::GetDateTimeByUtcMilliseconds(int64_t utcTime, int zone) {
    return AfterEpoch(chrono::milliseconds(utcTime), zone);
}

double DatetimeHelper::GetUtcSeconds() {
    return Seconds(EpochToNow()).count();
}

double DatetimeHelper::GetUtcMilliseconds() {
    return Milliseconds(EpochToNow()).count();
}

double DatetimeHelper::GetUtcSeconds(DateTime date) {
    return Seconds(SinceEpoch(date)).count();
}

double DatetimeHelper::GetUtcMilliseconds(DateTime date) {
    return Milliseconds(SinceEpoch(date)).count();
}

int DatetimeHelper::GetUtcDay() {
    // The number changes at midnight UTC, not at local midnight.
    return static_cast<int>(Whole<chrono::days>(EpochToNow()));
}

int DatetimeHelper::GetDeltaDay(DateTime origin) {
    return static_cast<int>(WholeSince<chrono::days>(origin));
}

int DatetimeHelper::GetDeltaHours(DateTime origin) {
    // For an origin 90 minutes ahead this is -1, and GetDeltaMinutes gives -30.
    return static_cast<int>(WholeSince<chrono::hours>(origin) % 24);
}

int DatetimeHelper::GetDeltaMinutes(DateTime origin) {
    return static_cast<int>(WholeSince<chrono::minutes>(origin) % 60);
}

std::string DatetimeHelper::HumanizeTimeString(int64_t seconds) {
    const chrono::seconds duration(seconds);
    const auto part = [](int64_t count, const char* unit) {
        return count == 0 ? "" : std::to_string(count) + unit;
    };
    // 93,784 seconds give "1天2小时3分钟4秒", and 0 gives an empty text. In a negative time each part
    // carries its own minus.
    return part(Whole<chrono::days>(duration), "天") + part(Whole<chrono::hours>(duration) % 24, "小时") +
           part(Whole<chrono::minutes>(duration) % 60, "分钟") + part(seconds % 60, "秒");
}

int64_t TimeHelper::GetTimeStamp() {
    // Rounded to the nearest millisecond, whereas GetUtcMilliseconds keeps the fraction.
    return chrono::round<chrono::milliseconds>(EpochToNow()).count();
}

}  // namespace Zol
