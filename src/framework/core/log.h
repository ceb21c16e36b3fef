#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/replaceable_function.h"
#include "framework/core/text_format.h"

/// The program's log. Each call of a channel, as in `Log::Info("took", seconds)` or
/// `Log::InfoFormat("{0} of {1}", done, all)`, is one line on the console and, after `Init`, in the day's
/// file. Any thread may log, and a channel may be replaced at any time: a call that has begun ends on the
/// channel that it began on.
class Log {
public:
    /// A channel that takes the parts of a message.
    struct Logger {
        template <class... Parts>
        void operator()(const Parts&... parts) const {
            const std::array<std::string, sizeof...(Parts)> texts{FormatArguments(parts)[0].ToString()...};
            write(texts);
        }

        ReplaceableFunction<void(std::span<const std::string>)> write;
    };

    /// A channel that takes a text for `FormatText` and its arguments.
    struct LoggerFormat {
        template <class... Args>
        void operator()(std::string_view format, const Args&... arguments) const {
            write(format, FormatArguments(arguments...));
        }

        ReplaceableFunction<void(std::string_view, std::span<const engine::Value>)> write;
    };

    static Logger Info, Warn, Error;
    /// Writes to the file only.
    static Logger Exception;
    /// The developers' own channels, each in its colour.
    static Logger DAX, QO, KRT, PLV, NEF, JU, TAM;
    static LoggerFormat InfoFormat, WarnFormat, ErrorFormat;
    /// Writes the bare message to the console only.
    static const Logger Print;

    /// Opens today's file in the data folder, to append to it. If that fails the console is told and the game
    /// goes on without one. From then on the failures that the engine catches are lines of "Exception" in it.
    /// No channel is switched by the two flags.
    static void Init(bool openWarn, bool openError);

    /// True when the file cannot be opened for reading by this caller alone.
    static bool IsFileInUse(const std::string& fileName);
};
