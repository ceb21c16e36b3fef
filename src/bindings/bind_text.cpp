/*
 * Registers the text and date functions that scripts can call, with BindText running BindStrings
 * and then BindDates on the same ScriptApi. Most entries point straight at a library function,
 * while small adapters cover the cases where script arguments and C++ parameters differ, such as a
 * padding string that must become one character. Calendar parts of a DateTime take one path: the
 * date becomes UTC seconds, these are floored to a whole-second time point, and DayOf or TimeOf
 * splits that into a date or a time of day. The helpers keep no state, so each property read
 * computes its answer afresh.
 */
#include <chrono>
#include <cmath>

#include "bindings/areas.h"
#include "engine/core/utf8.h"
#include "framework/core/text_format.h"
#include "framework/data/datetime_helper.h"
#include "framework/data/string_helper.h"

using namespace engine;
using Zol::DateTime;
using Zol::DatetimeHelper;
using Zol::StringHelper;

namespace {

// Packs the arguments into a fixed array of Value, one slot for each, and hands it to FormatText.
// An argument type must therefore convert to Value without narrowing. The array is a temporary
// that lasts until FormatText returns.
template <class... Values>
std::string Format(std::string_view format, const Values&... values) {
    return FormatText(format, std::array<Value, sizeof...(Values)>{values...});
}

// Works on its own copy of the text, so the caller's string stays as it was, and replaces matches
// from left to right.
std::string Replace(std::string text, const std::string& old, const std::string& replacement) {
    // An empty search string matches at every position, so the loop below would find a match each
    // time round and never reach npos.
    if (old.empty()) return text;
    // The position moves past the inserted text, so a replacement that contains the search string
    // is not searched again. Replacing "a" with "aa" in "aba" gives "aaba" with the position at 2,
    // then "aabaa" with the position at 5, and stops. With an empty replacement the position stays
    // put, but the text gets shorter, so the loop still ends.
    for (size_t at = 0; (at = text.find(old, at)) != std::string::npos; at += replacement.size())
        text.replace(at, old.size(), replacement);
    return text;
}

// Reduces a script string to the single code point that the padding functions take. Characters
// after the first are ignored, and an empty string gives a space, so Next is not asked to read
// from nothing.
char32_t FirstCharacter(std::string_view text) {
    size_t offset = 0;
    return text.empty() ? U' ' : utf8::Next(text, offset);
}

/// The interpreter's `string` counts bytes; these count characters.
void BindStrings(ScriptApi& api) {
    // A variadic template has no single address to register, so each argument count from one to
    // four gets its own instantiation under the same script name. A fifth argument needs another
    // line here.
    api.Namespace("")
        .Function("Format(format, a)", &Format<Value>)
        .Function("Format(format, a, b)", &Format<Value, Value>)
        .Function("Format(format, a, b, c)", &Format<Value, Value, Value>)
        .Function("Format(format, a, b, c, d)", &Format<Value, Value, Value, Value>);
    api.Namespace("String")
        .Function("Length(text)", [](std::string_view text) { return static_cast<int>(utf8::Length(text)); })
        .Function("Substring(text, first, count)",
                  [](std::string_view text, uint32_t first, uint32_t count) {
                      return utf8::Substring(text, first, count);
                  })
        .Function("Replace(text, old, replacement)", &Replace)
        .Function("ToBytes(text)", &ToBytes)
        .Function("FromBytes(bytes)", &AsText);
    // GetCheckStr is a template, so its string instantiation has to be named. The two padding
    // functions go through lambdas because scripts pass the padding as a string.
    api.Namespace("StringHelper")
        .Function("Pascal(text)", &StringHelper::Pascal)
        .Function("Camel(text)", &StringHelper::Camel)
        .Function("Snake(text)", &StringHelper::Snake)
        .Function("ToLower(text)", &StringHelper::ToLower)
        .Function("GetStrCount(text, symbol)", &StringHelper::GetStrCount)
        .Function("GetFirstStr(text, symbol)", &StringHelper::GetFirstStr)
        .Function("GetLastStr(text, symbol)", &StringHelper::GetLastStr)
        .Function("GetTwoMiddleFirstStr(text, first, last)", &StringHelper::GetTwoMiddleFirstStr)
        .Function("GetTwoMiddleLastStr(text, first, last)", &StringHelper::GetTwoMiddleLastStr)
        .Function("GetCheckStr(text, expected, answer)", &StringHelper::GetCheckStr<std::string>)
        .Function("GetStrLength(text)", &StringHelper::GetStrLength)
        .Function("GetLeftStr(text, length, ending)", &StringHelper::GetLeftStr)
        .Function("Str2Byte(text)", &StringHelper::Str2Byte)
        .Function("IsNumber(value)", &StringHelper::IsNumber)
        .Function("IsOnlyLetterOrNumber(text)", &StringHelper::IsOnlyLetterOrNumber)
        .Function("RemoveStartOrEndStr(text, start, end)", &StringHelper::RemoveStartOrEndStr)
        .Function("RemoveStr(text, start, count)", &StringHelper::RemoveStr)
        .Function("LeftPadStr(text, width, padding)",
                  [](std::string_view text, int width, std::string_view padding) {
                      // A padding of "ab" pads with 'a' alone, and a padding of "" pads with
                      // spaces.
                      return StringHelper::LeftPadStr(text, width, FirstCharacter(padding));
                  })
        .Function("RightPadStr(text, width, padding)",
                  [](std::string_view text, int width, std::string_view padding) {
                      return StringHelper::RightPadStr(text, width, FirstCharacter(padding));
                  });
}

std::chrono::sys_seconds ToTimePoint(DateTime date) {
    // Flooring comes before the cast because a cast alone drops the fraction towards zero. For a
    // moment half a second before the epoch, -0.5 floors to -1, which lies in 1969, while the cast
    // alone would give 0 and move it into the next day.
    const auto seconds = static_cast<int64_t>(std::floor(DatetimeHelper::GetUtcSeconds(date)));
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

std::chrono::year_month_day DayOf(DateTime date) {
    // Rounds down to midnight UTC, also for times before 1970: -1 second belongs to 1969-12-31.
    // The day count then converts to a year, month and day.
    return std::chrono::floor<std::chrono::days>(ToTimePoint(date));
}

std::chrono::hh_mm_ss<std::chrono::seconds> TimeOf(DateTime date) {
    // Subtracts midnight of the same day, which leaves 0 to 86399 seconds. For 90061 seconds DayOf
    // gives 1970-01-02, which starts at 86400, and the remaining 3661 seconds split into 1 hour, 1
    // minute and 1 second.
    return std::chrono::hh_mm_ss(ToTimePoint(date) - std::chrono::sys_days(DayOf(date)));
}

void BindDates(ScriptApi& api) {
    // The calendar properties have getters and no setters. The comparison yields -1, 0 or 1 by
    // subtracting two booleans, so it does not subtract ticks and cannot overflow. After Statics()
    // the entries take no instance, and utcNow asks for the current time at each read.
    api.ValueClass<DateTime>("DateTime")
        .Field("ticks", &DateTime::ticks)
        .Property("year", [](DateTime date) { return static_cast<int>(DayOf(date).year()); })
        .Property("month", [](DateTime date) { return static_cast<int>(unsigned{DayOf(date).month()}); })
        .Property("day", [](DateTime date) { return static_cast<int>(unsigned{DayOf(date).day()}); })
        .Property("hour", [](DateTime date) { return static_cast<int>(TimeOf(date).hours().count()); })
        .Property("minute", [](DateTime date) { return static_cast<int>(TimeOf(date).minutes().count()); })
        .Property("second", [](DateTime date) { return static_cast<int>(TimeOf(date).seconds().count()); })
        .Method("opCmp", [](DateTime a, DateTime b) { return (a > b) - (a < b); })
        .Statics()
        .Property("utcNow", [] { return DatetimeHelper::GetDateTime(DatetimeHelper::GetUtcSeconds()); });
    // The seconds and milliseconds functions can be called with or without a date, and a lambda
    // for each form fixes which call is meant.
    api.Namespace("DatetimeHelper")
        .Function("GetDateTime(unixSeconds)", &DatetimeHelper::GetDateTime)
        .Function("GetDateTimeByUtcSeconds(unixSeconds, zone)", &DatetimeHelper::GetDateTimeByUtcSeconds)
        .Function("GetDateTimeByUtcMilliseconds(milliseconds, zone)",
                  &DatetimeHelper::GetDateTimeByUtcMilliseconds)
        .Function("GetUtcSeconds", [] { return DatetimeHelper::GetUtcSeconds(); })
        .Function("GetUtcSeconds(date)", [](DateTime date) { return DatetimeHelper::GetUtcSeconds(date); })
        .Function("GetUtcMilliseconds", [] { return DatetimeHelper::GetUtcMilliseconds(); })
        .Function("GetUtcMilliseconds(date)",
                  [](DateTime date) { return DatetimeHelper::GetUtcMilliseconds(date); })
        .Function("GetUtcDay", &DatetimeHelper::GetUtcDay)
        .Function("GetDeltaDay(origin)", &DatetimeHelper::GetDeltaDay)
        .Function("GetDeltaHours(origin)", &DatetimeHelper::GetDeltaHours)
        .Function("GetDeltaMinutes(origin)", &DatetimeHelper::GetDeltaMinutes)
        .Function("HumanizeTimeString(seconds)", &DatetimeHelper::HumanizeTimeString);
    api.Namespace("TimeHelper").Function("GetTimeStamp", &Zol::TimeHelper::GetTimeStamp);
}

}  // namespace

void BindText(ScriptApi& api) {
    BindStrings(api);
    BindDates(api);
}
