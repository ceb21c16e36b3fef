#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace engine {

enum class ConsoleLevel { Info, Warning, Error };

/// The engine's log console: standard error unless a sink is set. It renders <color=#rrggbb>, <b> and <i> on
/// a terminal and drops them elsewhere. Any thread may write; lines are never mixed.
class Console {
public:
    using Sink = std::function<void(ConsoleLevel, std::string_view)>;
    using FailureLog = void (*)(std::string_view line);

    static void Write(ConsoleLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(ConsoleLevel::Info, text); }
    static void Warning(std::string_view text) { Write(ConsoleLevel::Warning, text); }
    static void Error(std::string_view text) { Write(ConsoleLevel::Error, text); }

    static void SetEnabled(bool enabled);
    /// Sends every line, as written, to `sink`, which must not write to the console. Empty restores the
    /// default.
    static void SetSink(Sink sink);
    /// The number of error lines so far, shown or not.
    static int ErrorCount();

    /// Runs `work`, and logs a failure instead of passing it on. Answers whether it ran through.
    template <class Work>
    static bool Guard(std::string_view context, Work&& work) {
        try {
            work();
            return true;
        } catch (const std::exception& failure) {
            Report(context, failure);
            return false;
        }
    }

    /// Writes the error line "context: what failed", to the failure log too.
    static void Report(std::string_view context, const std::exception& failure);
    /// Where the lines of `Report`, and no others, are also kept. It is called on the reporting thread.
    static void SetFailureLog(FailureLog log);
};

}  // namespace engine
