// The framework's process-wide state, which no test is to leave changed.

#include <fmt/format.h>

#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/core/logger.h"
#include "framework/core/ry_time_utility.h"
#include "framework/core/ry_timer.h"
#include "framework/data/data_json.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/path_helper.h"
#include "support/bus_state.h"
#include "support/world_test.h"

namespace {

using namespace Zol;

const bool kBusesAreKept =
    support::KeepListenersOf<CrossCtxEvtManager>() && support::KeepListenersOf<MainCtxEvtManager>() &&
    support::KeepListenersOf<GameCtxEvtManager>() && support::KeepListenersOf<FXEventManager>();

/// Tests replace channels to hear what is logged.
const bool kLogIsKept = support::KeepValuesOf(
    Log::Info, Log::Warn, Log::Error, Log::Exception, Log::DAX, Log::QO, Log::KRT, Log::PLV, Log::NEF,
    Log::JU, Log::TAM, Log::InfoFormat, Log::WarnFormat, Log::ErrorFormat, Zol::Logger::logMode);

/// A test is to take each line of an error or an exception, as it takes a console error: the console shows
/// them as information or a warning, or not at all. The channels in place at the start are wrapped, and put
/// back by `kLogIsKept`; a test that replaces one hears its lines itself.
const bool kLogErrorsAreKept = support::KeepAroundEachTest([] {
    for (Log::Logger* channel : {&Log::Error, &Log::Exception}) {
        *channel = {[host = *channel](std::span<const std::string> parts) {
            host.write(parts);
            support::KeepLogError(fmt::to_string(fmt::join(parts, "   ")));
        }};
    }
    Log::ErrorFormat = {
        [host = Log::ErrorFormat](std::string_view format, std::span<const engine::Value> arguments) {
            host.write(format, arguments);
            support::KeepLogError(FormatText(format, arguments));
        }};
    return std::function<void()>([] {});
});

const bool kTimerIsKept = support::KeepValuesOf(RyTimeUtility::ignoreTimeScale, RyTimer::MaxEventsPerFrame) &&
                          support::TidyAfterEachTest([] { RyTimeUtility::SetPaused(false); });

/// The files of a test lie in its own folder, which goes with it: so its sources are closed, and the roots
/// and the answers found under them forgotten.
const bool kDataIsKept = support::KeepValuesOf(PathHelper::GetSearchPath(), I18nHelper::s_curLang) &&
                         support::TidyAfterEachTest([] {
                             DataSqlite::Close();
                             DataJson::Close();
                             PathHelper::PurgeCachedEntries();
                         });

}  // namespace
