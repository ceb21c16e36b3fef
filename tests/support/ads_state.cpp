// The ad and analytics layers' process-wide state, which no test is to leave changed.

#include "ads/analytics/publisher_sdk.h"
#include "ads/analytics/varnel_analysis.h"
#include "support/kept_state.h"

namespace {

struct Missions : VarnelAnalysis {
    static bool Keep() {
        return support::KeepValuesOf(LevelId, s_isMissionStarted, s_missionId, s_missionType,
                                     s_missionEnabled);
    }
};

const bool kMissionsAreKept = Missions::Keep();

/// The next test sets up an SDK of its own.
const bool kSdkIsDropped = support::TidyAfterEachTest([] { PublisherSdk::Install(nullptr); });

}  // namespace
