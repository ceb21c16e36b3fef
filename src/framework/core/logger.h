#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/text_format.h"

enum class LogLevel { Debug, Info, Warnning, Error };

/// Somewhere for a `Logger`'s lines to go. This base drops them.
class LogTarget {
public:
    virtual ~LogTarget() = default;

    virtual void WriteLog(LogLevel /*level*/, std::string_view /*msg*/) {}
    static std::string_view LevelToString(LogLevel level);
};

class DebuggerTarget : public LogTarget {};

/// Hands each line to its targets, in the order they were added. It takes no lock.
class Logger {
public:
    void AddTarget(std::shared_ptr<LogTarget> target);
    void ClearTargets() { m_targets.clear(); }

    void WriteLine(LogLevel level, std::string_view msg) const;

    /// These take a text for `FormatText` and its arguments.
    void DebugLine(std::string_view format, const auto&... args) const {
        Line(LogLevel::Debug, format, args...);
    }
    void InfoLine(std::string_view format, const auto&... args) const {
        Line(LogLevel::Info, format, args...);
    }
    void WarningLine(std::string_view format, const auto&... args) const {
        Line(LogLevel::Warnning, format, args...);
    }
    void ErrorLine(std::string_view format, const auto&... args) const {
        Line(LogLevel::Error, format, args...);
    }

private:
    void Line(LogLevel level, std::string_view format, const auto&... args) const {
        WriteLine(level, FormatText(format, FormatArguments(args...)));
    }

    std::vector<std::shared_ptr<LogTarget>> m_targets;
};

namespace Zol {

enum class LogMode { All, JustErrors };
enum class LogType { Info, Warning, Error };

/// Writes tagged lines to the console.
class Logger {
public:
    static void L(LogType type, std::string_view tag, std::string_view message);

    /// Untagged lines are dropped.
    static void I(std::string_view /*message*/) {}
    static void W(std::string_view /*message*/) {}
    static void E(std::string_view /*message*/) {}

    static inline LogMode logMode = LogMode::JustErrors;
};

}  // namespace Zol
