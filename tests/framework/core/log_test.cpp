/*
 * Checks the log from its channels down to the bytes in the day's file, along with the console
 * lines, the separate Logger classes and the text formatter. The fixture fixes the clock and the
 * time zone, so whole lines and the file's name can be compared literally. A ConsoleCapture
 * collects what reaches the console. Errors logged on purpose have to be taken from it with
 * TakeLogErrors, or they count as failures of the test.
 */
#include "framework/core/log.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <utility>

#include <gtest/gtest-spi.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "framework/core/logger.h"
#include "framework/data/path_helper.h"
#include "support/world_test.h"

namespace {

using namespace std::chrono_literals;
using enum engine::ConsoleLevel;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LogTest : public testing::Test {
protected:
    LogTest() {
        // The zone is set first and tzset makes the C library read it, so local time equals the
        // fixed clock. The 5678 milliseconds are 5.678 seconds, which makes 15:04:05.678. The log
        // prints this with a twelve-hour clock as 03:04:05.678.
        setenv("TZ", "UTC", 1);
        tzset();
        engine::WallClock::SetSource(
            [] { return std::chrono::sys_days(2024y / 3 / 9) + 15h + 4min + 5678ms; });
    }

    // The date in the name is that of the fixed clock.
    static std::string Path() { return PathHelper::DataPath() + "logs/KEM-2024-03-09.log"; }
    static std::string FileText() { return std::string(engine::AsText(engine::ReadFile(Path()))); }

    support::ConsoleCapture console;
};

TEST_F(LogTest, TheDaysFileIsAppendedTo) {
    engine::WriteFile(Path(), engine::AsBytes("earlier\n"));
    EXPECT_FALSE(Log::IsFileInUse(Path()));
    // Logged before Init, so it must be missing from the file. The earlier content has to survive
    // the opening.
    Log::DAX("before the file is open");
    Log::Init(true, true);
    Log::Info("a", "b");
    Log::InfoFormat("{0}-{1}", 1, size_t{2});
    Log::ErrorFormat("{0}", "x");
    // Even without arguments, a line with its prefix is written.
    Log::Warn();
    Log::Exception("boom");
    Log::Print("console only");

    // Arguments of the plain channels are joined by three spaces. Only the INFO lines have a colon
    // after the prefix.
    EXPECT_EQ(FileText(),
              "earlier\n[INFO 03:04:05.678] : a   b\n[INFO 03:04:05.678] : 1-2\n[ERROR 03:04:05.678] x\n"
              "[WARN 03:04:05.678] \n[Exception 03:04:05.678] boom\n");
    EXPECT_TRUE(Log::IsFileInUse(Path()));
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("x", "boom"));
}

TEST_F(LogTest, ATestFailsOnTheErrorsAndExceptionsThatItDoesNotTake) {
    const std::pair<void (*)(), const char*> cases[] = {
        {[] { Log::Error("no", "room"); }, "no   room"},
        {[] { Log::ErrorFormat("{0} left", 0); }, "0 left"},
        {[] { Log::Exception("boom"); }, "boom"},
        {[] { std::jthread([] { Log::Error("from a worker"); }); }, "from a worker"},
    };
    for (const engine::Profile profile : {engine::Profile::Phone, engine::Profile::Desktop}) {
        engine::Application::SetProfile(profile);
        for (const auto& [log, message] : cases) {
            log();
            // Exactly one failure is expected each time, so the check must also clear what it
            // reports. Otherwise errors of earlier cases would add up, and would turn up in the
            // final comparison too.
            EXPECT_NONFATAL_FAILURE(support::FailOnUntakenLogErrors(), message);
        }
    }
    Log::Error("expected");
    Log::Exception("expected too");
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("expected", "expected too"));
}

TEST_F(LogTest, CaughtFailuresReachTheFileAndOtherConsoleLinesDoNot) {
    Log::Init(true, true);
    // A caught failure has to reach the file without passing through this writer, so any call of
    // it fails the test.
    Log::Exception.write = [](auto) {
        ADD_FAILURE() << "whoever counts the channel's lines counts it twice";
    };
    engine::Console::Guard("Window", [] { throw engine::ArgumentError("flow.as:12: Null pointer access"); });
    // Reaches the console but not the file, in contrast to the guarded failure above.
    engine::Console::Error("console only");

    EXPECT_EQ(FileText(), "[Exception 03:04:05.678] Window: flow.as:12: Null pointer access\n");
    EXPECT_THAT(console.TakeErrors(), ElementsAre("Window: flow.as:12: Null pointer access", "console only"));
}

TEST_F(LogTest, TheConsoleHasColoursOnlyOffPhones) {
    const auto logEachFamily = [] {
        Log::TAM("p");
        Log::Error("e");
        Log::Warn("w");
        Log::Exception("never shown");
    };
    // The first round runs under the phone profile: plain text, with the error line at the Info
    // level.
    logEachFamily();
    EXPECT_THAT(console.Take(Info), ElementsAre("[TAM 03:04:05.678] p", "[ERROR 03:04:05.678] e"));
    EXPECT_THAT(console.Take(Warning), ElementsAre("[WARN 03:04:05.678] w"));

    engine::Application::SetProfile(engine::Profile::Desktop);
    logEachFamily();
    engine::Application::SetProfile(engine::Profile::Phone);
    // On the desktop the lines carry markup and line ends, and the error line moves to the Warning
    // level. The profile is set back before the checks, so a failing one cannot skip that.
    EXPECT_THAT(console.Take(Info), ElementsAre("<color=#1E90FF>[TAM 03:04:05.678]</color> p\n"));
    EXPECT_THAT(console.Take(Warning), ElementsAre("<b><color=#F01919>[ERROR 03:04:05.678]</color> e</b>\n",
                                                   "<i><color=#AF601A>[WARN 03:04:05.678]</color> w\n</i>"));
    EXPECT_THAT(console.TakeErrors(), IsEmpty());
    // Each round leaves two records, whatever the profile. The exception shows up here only, and
    // not among the console lines.
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("e", "never shown", "e", "never shown"));
}

TEST_F(LogTest, AFileThatCannotBeMadeIsReportedAndLoggingGoesOn) {
    // A plain file takes the name of the log folder, so the folder cannot be created and opening
    // the log fails.
    engine::WriteFile(PathHelper::DataPath() + "logs", {});
    Log::Init(true, true);
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("Cannot write the log " + Path())));
    Log::Info("still here");
    EXPECT_THAT(console.Take(Info), ElementsAre(HasSubstr("still here")));
}

TEST_F(LogTest, LinesOfThreadsStayWhole) {
    Log::Init(true, true);
    const auto write = [] {
        for (int i = 0; i < 200; ++i) Log::Info("one", "two");
    };
    { const std::jthread first(write), second(write); }
    std::string expected;
    // All 400 lines are identical, so the order in which the threads write does not matter, while
    // a torn or lost line changes the text.
    for (int i = 0; i < 400; ++i) expected += "[INFO 03:04:05.678] : one   two\n";
    EXPECT_EQ(FileText(), expected);
}

// Every line must go either to the writer that was in place or to the console, with none lost or
// doubled while channels are swapped.
TEST_F(LogTest, ChannelsAreReplacedWhileOtherThreadsLog) {
    // Copies of the original channels, put back at the end of each round. The last round thus also
    // removes the writers that refer to the local counter.
    const Log::Logger warn = Log::Warn;
    const Log::LoggerFormat infoFormat = Log::InfoFormat;
    std::atomic<int> heard = 0;
    const auto log = [] {
        for (int i = 0; i < 200; ++i) {
            Log::Warn("line");
            Log::InfoFormat("line {0}", i);
        }
    };
    {
        const std::jthread first(log), second(log);
        for (int i = 0; i < 200; ++i) {
            // A channel is changed in two ways here: by replacing its writer alone and by
            // assigning the whole channel.
            Log::Warn.write = [&heard](std::span<const std::string>) { ++heard; };
            Log::InfoFormat.write = [&heard](std::string_view, std::span<const engine::Value>) { ++heard; };
            Log::Warn = warn;
            Log::InfoFormat = infoFormat;
        }
    }
    // Two threads with 200 rounds of two lines each make 800.
    EXPECT_EQ(heard + console.Take(Warning).size() + console.Take(Info).size(), 800u);
}

TEST_F(LogTest, LoggersReachTheirTargetsAndFilterByMode) {
    struct Recorder : LogTarget {
        void WriteLog(LogLevel level, std::string_view msg) override {
            text.append(LevelToString(level)).append(msg);
        }
        std::string text;
    };
    const auto recorder = std::make_shared<Recorder>();
    Logger logger;
    logger.AddTarget(recorder);
    // Adding a target twice is not filtered out, so each line reaches it twice.
    logger.AddTarget(recorder);
    logger.WarningLine("row {0}", 4);
    EXPECT_EQ(recorder->text, " [Warn] row 4 [Warn] row 4");

    Zol::Logger::L(Zol::LogType::Warning, "net", "slow");
    Zol::Logger::L(Zol::LogType::Error, "net", "down");
    // Only the error passes this logger's filter, and it is shown with its tag in brackets.
    EXPECT_THAT(console.Take(Warning), IsEmpty());
    EXPECT_THAT(console.TakeErrors(), ElementsAre("[net] down"));
}

TEST(FormatText, FillsPlaceholdersAndRefusesBadOnes) {
    const auto arguments = FormatArguments("木", -7, 1234567.891, true);
    const std::pair<const char*, const char*> cases[] = {
        {"{3}{0}{0}", "True木木"},
        {"{{{1}}}", "{-7}"},
        {"{0,3}|{0,-3}|", "  木|木  |"},
        {"{1:D3} {1:X}", "-007 FFFFFFF9"},
        {"{2:F1} {2:N}", "1234567.9 1,234,567.89"},
        {"{0:F2}", "木"},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(FormatText(format, arguments), text);
    // With four arguments the highest index is 3. The rest are negative, empty, unclosed, unopened
    // or not numeric.
    for (const char* format : {"{4}", "{-1}", "{}", "{0", "0}", "{x}", "{0,x}"}) {
        EXPECT_THROW(FormatText(format, arguments), engine::ArgumentError) << format;
    }
}

}  // namespace
