/*
 * Pins down the small helpers for text, dates, a dictionary shared between threads and interned
 * strings. The text results are computed into a table and compared in one loop. The date test
 * replaces the wall clock with a fixed time, which makes each difference an exact number. The
 * dictionary is first filled by two threads at once and then used from one, and the interning test
 * compares the entries themselves and not their text.
 */
#include <thread>

#include "engine/core/time.h"
#include "framework/data/datetime_helper.h"
#include "framework/data/string_helper.h"
#include "framework/data/thread_safe_dictionary.h"
#include "framework/data/unique_string.h"
#include "support/world_test.h"

namespace Zol {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;
using S = StringHelper;

// Camel lowers the first character before it drops underscores, so in "_Foo" the underscore is
// what gets lowered and the F stays a capital. Snake puts an underscore before each capital, the
// first included. The searches answer the whole text when the separator is empty or not found.
TEST(StringHelper, ReshapesAndCuts) {
    // GetLeftStr counts "木" as two columns and takes characters until the limit is reached: a
    // limit of 3 takes both characters of "木头", a limit of 1 takes one, and 4 fits exactly and
    // adds no dots. RemoveStr and the padding count characters instead. RemoveStartOrEndStr treats
    // its arguments as sets of characters: "ba木末ab木" loses "ba" at the start, then "木" and "b" at
    // the end.
    const std::pair<std::string, const char*> cases[] = {
        {S::Pascal("foo_bar"), "Foobar"},
        {S::Camel("Foo_Bar"), "fooBar"},
        {S::Camel("_Foo"), "Foo"},
        {S::Camel(""), ""},
        {S::Snake("ID木"), "_i_d木"},
        {S::GetLastStr("a.b.c", "."), "c"},
        {S::GetLastStr("abc", "xy"), "abc"},
        {S::GetLastStr("abc", ""), "abc"},
        {S::GetFirstStr("abc", ""), "abc"},
        {S::GetTwoMiddleFirstStr("<a><b>", "<", ">"), "a"},
        {S::GetTwoMiddleLastStr("<a><b>", "<", ">"), "b"},
        {S::GetCheckStr("a", std::string("a"), "same"), "same"},
        {S::GetCheckStr(1, 2, "same"), ""},
        {S::GetLeftStr("木头", 3, "..."), "木头..."},
        {S::GetLeftStr("木头", 1, "..."), "木..."},
        {S::GetLeftStr("木头", 4, "..."), "木头"},
        {S::RemoveStartOrEndStr("ba木末ab木", "ab", "木b"), "木末a"},
        {S::RemoveStartOrEndStr("aa", "a", "b"), ""},
        {S::RemoveStr("木头人", 1, 1), "木人"},
        {S::LeftPadStr("木", 3, U'·'), "··木"},
        {S::RightPadStr("木头", 1, ' '), "木头"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Two characters from index 1 would end at 3, past the length of 2.
    EXPECT_THROW(S::RemoveStr("木头", 1, 2), engine::ArgumentError);
}

TEST(StringHelper, CountsAndClassifies) {
    // Matches may overlap, so "aa" is found at 0 and at 1. An empty pattern counts as none.
    EXPECT_EQ(S::GetStrCount("aaa", "aa"), 2);
    EXPECT_EQ(S::GetStrCount("aaa", ""), 0);
    EXPECT_EQ(S::GetStrLength("a?b木😀"), 10);
    // A number here is an optional minus and then digits, and the digits may be missing too.
    for (const engine::Value& number : {engine::Value(-12), {""}, {"-"}}) EXPECT_TRUE(S::IsNumber(number));
    for (const engine::Value& other : {engine::Value(1.5), {"--1"}, {"1a"}}) EXPECT_FALSE(S::IsNumber(other));
    EXPECT_TRUE(S::IsOnlyLetterOrNumber("aZ9"));
    for (const char* other : {"", "a_", "木"}) EXPECT_FALSE(S::IsOnlyLetterOrNumber(other));
}

TEST(DatetimeHelper, CountsFromTheEpoch) {
    // Two days, two hours and three minutes after the epoch, plus 2.5 milliseconds to show that
    // the timestamp is cut to whole ones.
    engine::WallClock::SetSource([] { return engine::WallClock::TimePoint(50h + 3min + 2500us); });
    EXPECT_EQ(DatetimeHelper::GetDateTime(0).ticks, 621'355'968'000'000'000);
    EXPECT_EQ(DatetimeHelper::GetUtcSeconds(DatetimeHelper::GetDateTimeByUtcMilliseconds(1500, -8)),
              1.5 - 8 * 3600);
    EXPECT_EQ(TimeHelper::GetTimeStamp(), 180'180'002);
    EXPECT_EQ(DatetimeHelper::GetUtcDay(), 2);

    // The offset of 24 hours puts the origin one day after the epoch, 26 hours and 3 minutes
    // before now. The deltas are the parts 1, 2 and 3 and not totals.
    const DateTime origin = DatetimeHelper::GetDateTimeByUtcSeconds(0, 24);
    EXPECT_EQ(DatetimeHelper::GetDeltaDay(origin), 1);
    EXPECT_EQ(DatetimeHelper::GetDeltaHours(origin), 2);
    EXPECT_EQ(DatetimeHelper::GetDeltaMinutes(origin), 3);
    // NaN fails every comparison, so a test for too small or too large would let it through.
    for (const double outside : {1e300, -1e12, double{NAN}}) {
        EXPECT_THROW(DatetimeHelper::GetDateTime(outside), engine::ArgumentError) << outside;
    }

    // 3723 is 3600 + 2 * 60 + 3. Parts that are zero are left out, so a full day shows no hours
    // and zero gives an empty text.
    EXPECT_EQ(DatetimeHelper::HumanizeTimeString(3723), "1小时2分钟3秒");
    EXPECT_EQ(DatetimeHelper::HumanizeTimeString(86400), "1天");
    EXPECT_EQ(DatetimeHelper::HumanizeTimeString(0), "");
}

TEST(ThreadSafeDictionary, AddsRemovesAndDumps) {
    ThreadSafeDictionary dictionary;
    const auto fill = [&] {
        for (int i = 0; i < 100; ++i) dictionary.AddToRepository(std::to_string(i), "filler", true);
    };
    { const std::jthread first(fill), second(fill); }
    // The jthreads join when their block closes, so both are done here. They wrote the same 100
    // keys, which must not count twice.
    EXPECT_EQ(dictionary.GetRepositoryCount(), 100);
    // Removal goes by value here, and key "0", which held that value, is gone afterwards.
    EXPECT_TRUE(dictionary.RemoveFromRepository(false, "filler"));
    EXPECT_FALSE(dictionary.RemoveFromRepository("0"));
    EXPECT_FALSE(dictionary.AddToRepository("", 1, true));

    dictionary.AddToRepository("a", 1, false);
    EXPECT_FALSE(dictionary.AddToRepository("a", 2, false));
    dictionary.AddToRepository("b", "no number", false);
    dictionary.AddToRepository("c", 3, false);
    std::map<std::string, int> dump;
    EXPECT_TRUE(dictionary.DumpRepository(dump));
    // The dump stops at the first value that is no number, so "c" is missing although it would
    // convert, and the call still answers true.
    EXPECT_THAT(dump, ElementsAre(Pair("a", 1)));

    engine::Value value = 9;
    EXPECT_FALSE(dictionary.GetFromRepository("d", value));
    // A miss clears the output instead of leaving the 9 in it.
    EXPECT_TRUE(value.IsNone());
}

TEST(UniqueString, ClearingDropsOnlyRemovableCopies) {
    const auto removable = UniqueString::Intern("oak");
    const auto permanent = UniqueString::Intern("ash", false);
    // Asking again with false returns the existing entry but does not make it permanent: Clear
    // still drops it.
    EXPECT_EQ(UniqueString::Intern(std::string("oak"), false), removable);
    UniqueString::Clear();
    EXPECT_NE(UniqueString::Intern("oak"), removable);
    // IsInterned answers the entry itself and not a yes or no.
    EXPECT_EQ(UniqueString::IsInterned("ash"), permanent);
    EXPECT_EQ(UniqueString::Intern(std::nullopt), nullptr);
}

}  // namespace
}  // namespace Zol
