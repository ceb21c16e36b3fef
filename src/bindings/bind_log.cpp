/*
 * Lets scripts read, replace and restore the host's log channels, and write formatted error lines
 * through Logger. A replaced channel holds a ScriptChannel, which keeps both the script's function
 * and the host's logger. The getter and setter recognise it by asking the stored function for that
 * target type, so no separate record of replaced channels is kept.
 */
#include <thread>

#include <fmt/format.h>

#include "bindings/areas.h"
#include "framework/core/log.h"
#include "framework/core/logger.h"

using namespace engine;

namespace {

using TextAction = std::function<void(const std::string&)>;

/// Scripts run on the main thread only, so other threads go on writing to the host's own channel.
struct ScriptChannel {
    void operator()(std::span<const std::string> parts) const {
        // The host gets the parts unjoined; the script gets one text, so "a" and "b" arrive as "a
        // b".
        if (std::this_thread::get_id() != mainThread) return host.write(parts);
        script(fmt::to_string(fmt::join(parts, "   ")));
    }

    TextAction script;
    Log::Logger host;
    // Captured when the channel is built, so SetChannel must run on the main thread.
    std::thread::id mainThread = std::this_thread::get_id();
};

template <Log::Logger* Channel>
TextAction GetChannel() {
    const Log::Logger channel = *Channel;
    // Null unless a script replaced the channel. If one did, it gets back its own function, not
    // the wrapper around it.
    const auto* replaced = channel.write.Get()->target<ScriptChannel>();
    return replaced ? replaced->script : TextAction(channel);
}

/// Null brings the host's own channel back.
template <Log::Logger* Channel>
void SetChannel(const TextAction& script) {
    const Log::Logger channel = *Channel;
    const auto* replaced = channel.write.Get()->target<ScriptChannel>();
    // Taking host out of an earlier ScriptChannel keeps wrappers from stacking: after setting A,
    // then B, then null, the channel is the host's again.
    const Log::Logger host = replaced ? replaced->host : channel;
    *Channel = script ? Log::Logger{ScriptChannel{script, host}} : host;
}

template <class... Values>
void ErrorLine(const Logger& logger, std::string_view format, const Values&... values) {
    logger.ErrorLine(format, values...);
}

}  // namespace

void BindLog(ScriptApi& api) {
    // Error, Exception, PLV and JU have a getter only, so scripts can call them but not replace
    // them.
    api.Namespace("Log")
        .Property("Info", &GetChannel<&Log::Info>, &SetChannel<&Log::Info>)
        .Property("Warn", &GetChannel<&Log::Warn>, &SetChannel<&Log::Warn>)
        .Property("Error", &GetChannel<&Log::Error>)
        .Property("Exception", &GetChannel<&Log::Exception>)
        .Property("PLV", &GetChannel<&Log::PLV>)
        .Property("JU", &GetChannel<&Log::JU>)
        .Property("DAX", &GetChannel<&Log::DAX>, &SetChannel<&Log::DAX>)
        .Property("NEF", &GetChannel<&Log::NEF>, &SetChannel<&Log::NEF>)
        .Property("QO", &GetChannel<&Log::QO>, &SetChannel<&Log::QO>)
        .Property("KRT", &GetChannel<&Log::KRT>, &SetChannel<&Log::KRT>)
        .Property("TAM", &GetChannel<&Log::TAM>, &SetChannel<&Log::TAM>);
    api.Class<Logger>("Logger")
        .Constructor([] { return std::make_shared<Logger>(); })
        .Method("ErrorLine(format)", &ErrorLine<>)
        .Method("ErrorLine(format, a)", &ErrorLine<Value>)
        .Method("ErrorLine(format, a, b)", &ErrorLine<Value, Value>);
}
