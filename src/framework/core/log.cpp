/*
 * Turns calls on the log channels into stamped lines for the console and the day's file. The
 * channel objects hold closures that build the message and pass it to `WriteLine`, which adds the
 * header, shows the line and appends it under one lock. `Init` opens the file and routes the
 * engine's caught failures here; before it, lines reach the console at most. A file lock taken on
 * opening lets `IsFileInUse` recognise an open log.
 */
#include "framework/core/log.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sys/file.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "framework/data/path_helper.h"

namespace {

using engine::Console;
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

enum class Family { Plain, Error, Warning, Exception };

struct Channel {
    std::string_view name;
    Family family;
    uint32_t color = 0;  ///< 0xRRGGBB
};

constexpr Channel kInfo{"INFO", Family::Plain, 0x000000};
constexpr Channel kWarn{"WARN", Family::Warning, 0xAF601A};
constexpr Channel kError{"ERROR", Family::Error, 0xF01919};
constexpr Channel kException{"Exception", Family::Exception};

std::mutex s_lineLock;
/// Never closed: static destructors and late workers may still log.
FILE* s_file = nullptr;

/// The shared lock is what tells `IsFileInUse`, also in another process, that the file is open.
File OpenLocked(const std::string& path, const char* mode, int lock) {
    File file(std::fopen(path.c_str(), mode), std::fclose);
    // `LOCK_NB` makes a refused lock fail at once instead of waiting. A refused shared lock is
    // tolerated, as logging matters more than the mark; a refused exclusive lock is the answer the
    // caller wants, so the file is closed and null comes back.
    if (file && flock(fileno(file.get()), lock | LOCK_NB) != 0 && lock == LOCK_EX) file.reset();
    return file;
}

std::tm LocalTime(engine::WallClock::TimePoint time) {
    return fmt::localtime(std::chrono::system_clock::to_time_t(time));
}

std::string Header(std::string_view channel) {
    // One reading of the clock serves both parts of the stamp. The hour runs from 01 to 12 and the
    // milliseconds are padded: 15:07:09 and 45 ms on INFO give "[INFO 03:07:09.045]".
    const auto now = engine::WallClock::Now();
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return fmt::format("[{} {:%I:%M:%S}.{:03}]", channel, LocalTime(now), milliseconds % 1000);
}

std::string Joined(std::span<const std::string> parts) {
    return fmt::to_string(fmt::join(parts, "   "));
}

void Show(const Channel& channel, std::string_view header, std::string_view message) {
    if (engine::Application::IsMobile()) {
        const bool warns = channel.family == Family::Warning;
        return Console::Write(warns ? engine::ConsoleLevel::Warning : engine::ConsoleLevel::Info,
                              fmt::format("{} {}", header, message));
    }
    // Padding to six digits keeps the leading zeros of a colour: 0x00EBFF becomes "#00EBFF", not
    // "#EBFF".
    const std::string line = fmt::format("<color=#{:06X}>{}</color> {}", channel.color, header, message);
    switch (channel.family) {
        case Family::Error: return Console::Warning("<b>" + line + "</b>\n");
        case Family::Warning: return Console::Warning("<i>" + line + "\n</i>");
        default: return Console::Info(line + "\n");
    }
}

void WriteLine(const Channel& channel, std::string_view message) {
    // Held from the stamp to the flush, so lines stand in the file in the order of their stamps
    // and do not mix. The mutex is not recursive: nothing called from here may log through a
    // channel on the same thread.
    const std::lock_guard lock(s_lineLock);
    const std::string header = Header(channel.name);
    if (channel.family != Family::Exception) Show(channel, header, message);
    if (!s_file) return;
    const std::string line =
        fmt::format("{}{}{}\n", header, channel.family == Family::Plain ? " : " : " ", message);
    // Flushing after the line hands it to the system at once, so it survives a crash of the
    // program. A short write and a failed flush both count as failure.
    if (std::fwrite(line.data(), 1, line.size(), s_file) == line.size() && std::fflush(s_file) == 0) return;
    // The next line may find room again, but the player need not hear of each that does not.
    if (static bool told = false; !std::exchange(told, true)) {
        Console::Error("Cannot write the log: " + std::generic_category().message(errno));
    }
}

// The channel is captured by value because several callers pass a temporary. Its name is a view of
// a literal, so the copy stays valid. The parts are joined before `WriteLine` takes the lock.
Log::Logger LoggerOf(const Channel& channel) {
    return {[channel](std::span<const std::string> parts) { WriteLine(channel, Joined(parts)); }};
}

Log::LoggerFormat FormatLoggerOf(const Channel& channel) {
    return {[channel](std::string_view format, std::span<const engine::Value> arguments) {
        WriteLine(channel, FormatText(format, arguments));
    }};
}

}  // namespace

// These are set during static initialisation, so static initialisers in other source files must
// not rely on them.
Log::Logger Log::Info = LoggerOf(kInfo);
Log::Logger Log::Warn = LoggerOf(kWarn);
Log::Logger Log::Error = LoggerOf(kError);
Log::Logger Log::Exception = LoggerOf(kException);
Log::Logger Log::DAX = LoggerOf({"DAX", Family::Plain, 0xFFEE06});
Log::Logger Log::QO = LoggerOf({"QO", Family::Plain, 0xD206FF});
Log::Logger Log::KRT = LoggerOf({"KRT", Family::Plain, 0x569CD6});
Log::Logger Log::PLV = LoggerOf({"PLV", Family::Plain, 0xFF0072});
Log::Logger Log::NEF = LoggerOf({"NEF", Family::Plain, 0x4700FF});
Log::Logger Log::JU = LoggerOf({"JU", Family::Plain, 0x00EBFF});
Log::Logger Log::TAM = LoggerOf({"TAM", Family::Plain, 0x1E90FF});
Log::LoggerFormat Log::InfoFormat = FormatLoggerOf(kInfo);
Log::LoggerFormat Log::WarnFormat = FormatLoggerOf(kWarn);
Log::LoggerFormat Log::ErrorFormat = FormatLoggerOf(kError);
const Log::Logger Log::Print{[](std::span<const std::string> parts) { Console::Info(Joined(parts)); }};

void Log::Init(bool /*openWarn*/, bool /*openError*/) {
    const std::string folder = PathHelper::DataPath() + PathHelper::kLogFolder;
    // The date is taken once, here: a run that passes midnight stays in the same file until `Init`
    // is called again.
    const std::string path =
        fmt::format("{}/KEM-{:%Y-%m-%d}.log", folder, LocalTime(engine::WallClock::Now()));
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);

    // Not through the channel, which may have been replaced by something that fails in turn.
    Console::SetFailureLog([](std::string_view line) { WriteLine(kException, line); });

    // Keeps other threads from writing to the old file while it is closed and replaced.
    const std::lock_guard lock(s_lineLock);
    if (s_file) std::fclose(s_file);
    // "e" closes the file when another program is executed, so a child process does not inherit
    // the handle and keep the shared lock alive. `release` leaves the closing to a later `Init`.
    s_file = OpenLocked(path, "ae", LOCK_SH).release();
    if (s_file) return Console::Info(path);
    // A folder that could not be made explains the failure better than the error of opening a file
    // inside it, so it goes first.
    const std::error_code error = folderError ? folderError : std::error_code(errno, std::generic_category());
    Console::Error(fmt::format("Cannot write the log {}: {}", path, error.message()));
}

bool Log::IsFileInUse(const std::string& fileName) {
    // The lock belongs to the opened file and not to the process, so a log held open by this same
    // program is noticed too. The temporary closes at the end of the statement, which gives the
    // lock up again. A missing file also yields true.
    return !OpenLocked(fileName, "re", LOCK_EX);
}
