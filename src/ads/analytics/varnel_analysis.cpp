/*
 * Posts numbered records of logins, levels, missions and reward buttons, then tells the hub's
 * analytics manager about levels and its ad back-end about ads. Records do not depend on the hub.
 * Missions are levels with a running number, held in static state that StartMission and
 * FinishMission change in turn. Script steps arrive through RecordToVarnel, which looks up their
 * code in a table.
 */
#include "ads/analytics/varnel_analysis.h"

#include "ads/ad/ad_sdk.h"
#include "ads/analytics/analysis_manager.h"
#include "ads/analytics/analysis_mgr.h"
#include "ads/analytics/record_codes.h"
#include "ads/sdk_center.h"
#include "engine/core/reflection.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "framework/core/log.h"

namespace {

using Text = const std::string&;
using std::to_string;

struct ScriptStep {
    std::string_view className;
    EnumSameClassType kind;
    RecordCode code;
};

// Class name and kind together pick a row, and the first match wins. The names must equal those
// that the callers send: "UpdateBaseMediator" with kTwo becomes 1000/1004.
constexpr ScriptStep kScriptSteps[] = {
    {"VersionUpdateProxy", EnumSameClassType::kOne, RecordCodes::kVersionCheckBegun},
    {"VersionUpdateProxy", EnumSameClassType::kTwo, RecordCodes::kVersionCheckEnded},
    {"UpdateBaseMediator", EnumSameClassType::kOne, RecordCodes::kUpdateBegun},
    {"UpdateBaseMediator", EnumSameClassType::kTwo, RecordCodes::kUpdateEnded},
    {"EnterGameCommand", EnumSameClassType::kOne, RecordCodes::kLoginInit},
    {"LoginMediator", EnumSameClassType::kOne, RecordCodes::kLoginClick},
    {"LevelMediator", EnumSameClassType::kOne, RecordCodes::kLevelStart},
    {"ResultMediator", EnumSameClassType::kOne, RecordCodes::kLevelFinish},
};

void PostLevel(RecordCode code, Text bigLv, Text smaLv, Text status, Text levelId) {
    code.Post({{"parama", bigLv}, {"paramb", smaLv}, {"paramc", status}, {"parame", levelId}});
}

// Mission 5 goes out as big level 5, small level 1 and status 1. Its level id is LevelId as it
// stands, hence "0" when none is set.
void PostMission(RecordCode code, int missionId) {
    PostLevel(code, to_string(missionId), "1", "1", to_string(VarnelAnalysis::LevelId));
}

void PostRewardButton(RecordCode code, Text bigLv, Text smaLv, Text place) {
    code.Post({{"parama", bigLv},
               {"paramb", smaLv},
               {"paramd", place},
               {"parame", VarnelAnalysis::LevelIdOr(bigLv)}});
}

void ShowBadge(Text pageType, Text btnType) {
    const engine::Ref<AdSdk> backEnd = SdkCenter::AdBackEnd();
    if (backEnd && backEnd->rewardAd) backEnd->rewardAd->ShowRewardedBadgeView(pageType, btnType);
}

}  // namespace

void VarnelAnalysis::Describe(engine::TypeBuilder<VarnelAnalysis>& type) {
    type.Base<BaseAnalysis>().Field("IsRandomLevel", &VarnelAnalysis::IsRandomLevel);
}

// With LevelId 12 the result is "12" for any level; with 0 it is the level passed in.
std::string VarnelAnalysis::LevelIdOr(Text level) {
    return LevelId > 0 ? to_string(LevelId) : level;
}

void VarnelAnalysis::LoginInit() {
    RecordCodes::kLoginInit.Post();
}

void VarnelAnalysis::LoginClick(Text bigLv, Text smaLv) {
    RecordCodes::kLoginClick.Post({{"parama", bigLv}, {"paramb", smaLv}, {"parame", LevelIdOr(bigLv)}});
}

void VarnelAnalysis::StartLevel(Text bigLv, Text smaLv) {
    // Posted before the manager is told, so the record has already gone when a level that is no
    // number makes the next line throw.
    PostLevel(RecordCodes::kLevelStart, bigLv, smaLv, "1", LevelIdOr(bigLv));
    if (const auto analysis = SdkCenter::Analysis()) analysis->LevelStart(bigLv + "-" + smaLv);
}

void VarnelAnalysis::StartLevel(int bigLv, int smaLv) {
    PostLevel(RecordCodes::kLevelStart, to_string(bigLv), to_string(smaLv), "1", LevelIdOr("0"));
    // Only the big level is passed on here; the small one is in the record alone.
    if (const auto analysis = SdkCenter::Analysis()) analysis->LevelStart(bigLv);
}

void VarnelAnalysis::FinishLevel(Text bigLv, Text smaLv, Text success) {
    PostLevel(RecordCodes::kLevelFinish, bigLv, smaLv, success, LevelIdOr(bigLv));
    const auto analysis = SdkCenter::Analysis();
    if (!analysis) return;
    const std::string level = bigLv + "-" + smaLv;
    // Any text other than exactly "1", an empty one too, counts as a failure.
    success == "1" ? analysis->LevelComplete(level) : analysis->LevelFailed(level);
}

void VarnelAnalysis::StartMission() {
    if (!s_missionEnabled) return;
    if (s_isMissionStarted) return Log::Warn("Duplicate StartMission!!!");
    // The stored count is read while the one in memory is still 0. With 4 stored, the increment
    // below makes this mission 5, and later starts count on from memory.
    if (s_missionId == 0) s_missionId = engine::Preferences::GetInt(MISSION_KEY);
    s_isMissionStarted = true;
    PostMission(RecordCodes::kLevelStart, ++s_missionId);
    if (const auto analysis = SdkCenter::Analysis()) analysis->LevelStart(s_missionId);
}

void VarnelAnalysis::FinishMission(bool save) {
    if (!s_missionEnabled) return;
    if (!s_isMissionStarted) return Log::Warn("Duplicate FinishMission!!!");
    // Stores the number of the mission that ends, so the next run begins with the one after it.
    if (save) engine::Preferences::SetInt(MISSION_KEY, s_missionId);
    s_isMissionStarted = false;
    PostMission(RecordCodes::kLevelFinish, s_missionId);
    if (const auto analysis = SdkCenter::Analysis()) analysis->LevelComplete(s_missionId);
}

// With 4 stored and loaded, this reports mission 5 as started and completed but leaves 4 stored.
void VarnelAnalysis::OnceMission() {
    StartMission();
    FinishMission(false);
}

// Completes mission 5 and starts 6. If none is running, the finish only logs a warning and the
// start still goes ahead.
void VarnelAnalysis::PassMission() {
    FinishMission(false);
    StartMission();
}

void VarnelAnalysis::AdRewardIn(Text bigLv, Text smaLv, Text pageType, Text btnType) {
    PostRewardButton(RecordCodes::kRewardOffered, bigLv, smaLv, pageType);
    ShowBadge(pageType, btnType);
}

void VarnelAnalysis::AdRewardClick(Text bigLv, Text smaLv, Text pageType, Text btnType) {
    // Page "shop" and button "double" are recorded as "shop-double", whereas AdRewardIn records
    // the page alone.
    PostRewardButton(RecordCodes::kRewardClick, bigLv, smaLv, pageType + "-" + btnType);
    ShowBadge(pageType, btnType);
}

void VarnelAnalysis::PlayInsertAd(const AdAction& callback, Text bigLv, Text smaLv, Text pageType,
                                  Text rewardType) {
    const engine::Ref<AdSdk> backEnd = SdkCenter::AdBackEnd();
    if (!backEnd) return callback();
    // The back-end takes the reward type before the page type and the small level last. As all of
    // them are strings, the compiler would not notice a swap.
    backEnd->PlayInterAdByLimit(callback, bigLv, rewardType, pageType, smaLv);
}

void VarnelAnalysis::PlayRewardAd(const AdAction& callback, Text bigLv, Text smaLv, Text pageType,
                                  Text btnType, Text rewardType) {
    const engine::Ref<AdSdk> backEnd = SdkCenter::AdBackEnd();
    if (!backEnd) return callback();
    // The lambda holds its own copy of the callback and drops the value that the back-end hands
    // over.
    backEnd->SameLoadRewarded([callback](const engine::Value&) { callback(); }, bigLv, rewardType, smaLv,
                              pageType, btnType);
}

void VarnelAnalysis::RecordToVarnel(Text className, EnumSameClassType kind, const AnalysisArgs& args) {
    if (!toggle || !engine::Application::IsMobile()) return;
    TextMap parameters;
    // Other keys, "parame" among them, are not sent, and neither are values that are none.
    for (const char* key : {"parama", "paramb", "paramc", "paramd"}) {
        const engine::Value* value = args.Find(key);
        if (value && !value->IsNone()) parameters.Add(key, value->ToString());
    }
    for (const ScriptStep& step : kScriptSteps) {
        if (step.className == className && step.kind == kind) return step.code.Post(parameters);
    }
    // A step outside the table still goes out, with its parameters but without codes.
    AnalysisMgr::Instance()->SendDataToServer(parameters);
}
