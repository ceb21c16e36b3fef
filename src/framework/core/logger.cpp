/*
 * Sends log lines either to a list of targets, through the global `Logger`, or straight to the
 * engine's console, through `Zol::Logger`. The two share no state. Targets run one after another
 * on the calling thread.
 */
#include "framework/core/logger.h"

#include <fmt/core.h>

#include "engine/core/console.h"

std::string_view LogTarget::LevelToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return " [Debug] ";
        case LogLevel::Info: return " [Info] ";
        case LogLevel::Warnning: return " [Warn] ";
        case LogLevel::Error: return " [Error] ";
    }
    return " [Unknown] ";
}

void Logger::AddTarget(std::shared_ptr<LogTarget> target) {
    // Null is refused here because `WriteLine` calls its targets without a check.
    if (target) m_targets.push_back(std::move(target));
}

void Logger::WriteLine(LogLevel level, std::string_view msg) const {
    // A copy, since a target may change the list.
    for (const auto& target : std::vector(m_targets)) target->WriteLog(level, msg);
}

void Zol::Logger::L(LogType type, std::string_view tag, std::string_view message) {
    // `logMode` starts as `JustErrors`, so information and warnings are dropped until someone sets
    // it to `All`.
    if (logMode == LogMode::JustErrors && type != LogType::Error) return;
    const std::string line = fmt::format("[{}] {}", tag, message);
    switch (type) {
        case LogType::Info: return engine::Console::Info(line);
        case LogType::Warning: return engine::Console::Warning(line);
        case LogType::Error: return engine::Console::Error(line);
    }
}
