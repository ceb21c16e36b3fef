/*
 * Passes level starts and ends to the current PublisherSdk as missions, while tracked events and
 * reward videos only go to the log. Init has to come first, because the level methods fetch the
 * SDK without setting it up. Each mission carries the type that VarnelAnalysis holds at that
 * moment.
 */
#include "ads/analytics/publisher_analysis.h"

#include "ads/analytics/publisher_sdk.h"
#include "ads/analytics/varnel_analysis.h"
#include "ads/level_text.h"
#include "ads/sdk_const.h"
#include "framework/core/log.h"

namespace {

// "304" gives 304, while a text that is no integer, such as "3-4", gives mission 1 instead of an
// error.
int MissionOf(const std::string& level) {
    return TryParseLevel(level).value_or(1);
}

// Here the id travels among the parameters, whereas MissionStarted takes it as an argument of its
// own.
AnalysisArgs MissionEnd(const std::string& level) {
    return {{"missionType", VarnelAnalysis::MissionType()},
            {"missionID", MissionOf(level)},
            {"missionStartedType", "new"}};
}

}  // namespace

void PublisherAnalysis::Init() {
    PublisherSdk::Current().EnsureSetUp();
}

void PublisherAnalysis::Track(Text evt) {
    TrackWithArgs(evt, {});
}

void PublisherAnalysis::TrackWithArgs(Text evt, const AnalysisArgs& args) {
    if (!toggle) return;
    Log::DAX("===AAA  " + evt);
    for (const auto& [key, value] : args) Log::DAX("===AAA  " + key + "  " + value.ToString());
}

void PublisherAnalysis::LevelStart(Text level) {
    Log::DAX("===AAA上报关卡开始  " + level + " - " + VarnelAnalysis::MissionType());
    PublisherSdk::Current().MissionStarted(
        MissionOf(level), {{"missionType", VarnelAnalysis::MissionType()}, {"missionStartedType", "new"}});
}

void PublisherAnalysis::LevelComplete(Text level) {
    Log::DAX("===AAA上报关卡完成  " + level + " - " + VarnelAnalysis::MissionType());
    PublisherSdk::Current().MissionComplete(MissionEnd(level));
}

void PublisherAnalysis::LevelFailed(Text level) {
    Log::DAX(level);
    PublisherSdk::Current().MissionFailed(MissionEnd(level));
}

void PublisherAnalysis::RewardVideoEnd(const AnalysisArgs& args) {
    // The reward type may be absent; the line then ends after its label.
    const engine::Value* rewardType = args.Find(SdkConst::EVENT_REWARD_TYPE);
    Log::DAX("===AAA上报激励视频  " + (rewardType ? rewardType->ToString() : ""));
}
