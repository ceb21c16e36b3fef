/*
 * Sends log lines to a sink or to standard error, where known markup tags become terminal codes or
 * vanish. All calls share one state: a mutex guards the sink and keeps lines whole, while the
 * atomics are read without it. A reported exception is written as an error line first, then passed
 * to the failure log.
 */
#include "engine/core/console.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include <fmt/core.h>
#include <unistd.h>

#include "engine/core/color.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    Console::Sink sink;
    std::atomic<Console::FailureLog> failureLog = nullptr;
    std::atomic<bool> enabled = true;
    std::atomic<int> errors = 0;
};

/// Never destroyed: static destructors and late workers may still write.
State& Shared() {
    static auto& state = *new State;
    return state;
}

/// The terminal's code for a markup tag; none for a text that is no tag.
std::optional<std::string> TerminalCode(std::string_view tag) {
    constexpr std::string_view kColor = "color=";
    if (tag == "b") return "\33[1m";
    if (tag == "/b") return "\33[22m";
    if (tag == "i") return "\33[3m";
    if (tag == "/i") return "\33[23m";
    if (tag == "/color") return "\33[39m";
    if (!tag.starts_with(kColor)) return std::nullopt;
    // An unreadable colour falls back to black, and so to the ordinary colour; the tag is still
    // swallowed.
    const Color32 color = Color32::From(Color::FromHex(tag.substr(kColor.size())).value_or(kBlack));
    // Black stands for the text's ordinary colour, whatever the terminal's background is.
    if (color == Color32::From(kBlack)) return "\33[39m";
    return fmt::format("\33[38;2;{};{};{}m", color.r, color.g, color.b);
}

std::string RenderMarkup(std::string_view text, bool terminal) {
    constexpr size_t kLongestTag = 24;
    std::string line;
    while (!text.empty()) {
        const size_t close = text.front() == '<' ? text.substr(0, kLongestTag).find('>') : text.npos;
        const auto code = close == text.npos ? std::nullopt : TerminalCode(text.substr(1, close - 1));
        if (!code) line += text.front();
        if (code && terminal) line += *code;
        // Text that is no tag gives up one character only: in "<<b>" the first "<" is printed and
        // "<b>" is still found.
        text.remove_prefix(code ? close + 1 : 1);
    }
    return line;
}

void Print(ConsoleLevel level, std::string_view text) {
    constexpr const char* kLeads[] = {"", "warning: ", "error: "};
    std::string line = kLeads[static_cast<int>(level)] + RenderMarkup(text, isatty(STDERR_FILENO));
    if (!line.ends_with('\n')) line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Console::Write(ConsoleLevel level, std::string_view text) {
    State& state = Shared();
    if (level == ConsoleLevel::Error) ++state.errors;
    if (!state.enabled) return;
    // The sink runs under this lock, so one that wrote to the console would wait on itself.
    const std::lock_guard lock(state.mutex);
    state.sink ? state.sink(level, text) : Print(level, text);
}

void Console::SetEnabled(bool enabled) {
    Shared().enabled = enabled;
}

void Console::SetSink(Sink sink) {
    // Waits for a write in progress, so the old sink is not called once this returns.
    const std::lock_guard lock(Shared().mutex);
    Shared().sink = std::move(sink);
}

int Console::ErrorCount() {
    return Shared().errors;
}

void Console::Report(std::string_view context, const std::exception& failure) {
    const std::string line = fmt::format("{}: {}", context, failure.what());
    Error(line);
    // Runs outside the lock, and also when output is disabled; the view is valid only during the
    // call.
    if (const FailureLog log = Shared().failureLog) log(line);
}

void Console::SetFailureLog(FailureLog log) {
    Shared().failureLog = log;
}

}  // namespace engine
