#include "ads/ad/ad_manager.h"
#include "ads/analytics/analysis_manager.h"
#include "ads/analytics/analysis_mgr.h"
#include "ads/analytics/analyze_mgr.h"
#include "ads/analytics/varnel_analysis.h"
#include "ads/sdk_center.h"
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"

using namespace engine;

namespace {

using Text = const std::string&;

AnalysisArgs ToArgs(const ScriptDictionary& fields) {
    AnalysisArgs args;
    for (const auto& [key, value] : fields) args.Add(key, value);
    return args;
}

template <auto Record>
void RecordStep(const ScriptDictionary& args) {
    Record(ToArgs(args));
}

/// Picks one of two overloads.
template <class Level>
constexpr auto Taking(void (AnalysisManager::*event)(Level)) {
    return event;
}

void BindHub(ScriptApi& api) {
    BindComponent<SdkCenter>(api, "SdkCenter")
        .Property("analysisMgr", &SdkCenter::analysisMgr)
        .Property("adMgr", &SdkCenter::adMgr)
        .Method("StartInitSdk(data)", &SdkCenter::StartInitSdk)
        .Method("GetCurLanguage", &SdkCenter::GetCurLanguage)
        .Method("GetCurCountry", &SdkCenter::GetCurCountry)
        .Statics()
        .Property("Instance", &SdkCenter::Instance)
        .Property("Alive", &SdkCenter::Alive);
    api.Namespace("SdkConst")
        .Variable("SET_CHANNEL", &SdkConst::SET_CHANNEL)
        .Variable("SET_ANALYSIS_HTTP", &SdkConst::SET_ANALYSIS_HTTP)
        .Variable("CUR_SMALL_LV_CHANGE", &SdkConst::CUR_SMALL_LV_CHANGE)
        .Variable("LEVEL_FINISH", &SdkConst::LEVEL_FINISH)
        .Variable("RESULT_VIEW_CALLBACK", &SdkConst::RESULT_VIEW_CALLBACK)
        .Variable("AD_NOT_READY", &SdkConst::AD_NOT_READY)
        .Variable("EVENT_START_LEVEL", &SdkConst::EVENT_START_LEVEL)
        .Variable("EVENT_PASS_LEVEL", &SdkConst::EVENT_PASS_LEVEL)
        .Variable("EVENT_PLAY_REWARD", &SdkConst::EVENT_PLAY_REWARD)
        .Variable("EVENT_REWARD_TYPE", &SdkConst::EVENT_REWARD_TYPE)
        .Variable("RANDOM_REWARD_EVENT", &SdkConst::RANDOM_REWARD_EVENT)
        .Variable("INIT_LEVEL_DATA", &SdkConst::INIT_LEVEL_DATA)
        .Variable("AUTO_CLICK_SELECT", &SdkConst::AUTO_CLICK_SELECT)
        .Variable("INTERSTITIAL_LIMIT_LV", &SdkConst::INTERSTITIAL_LIMIT_LV)
        .Variable("CUR_LEVEL", &SdkConst::CUR_LEVEL)
        .Variable("INIT_SDK_EVENT", &SdkConst::INIT_SDK_EVENT);
}

void BindManager(ScriptApi& api) {
    using enum EnumSameClassType;
    using enum LevelRandomType;
    api.Enum<EnumSameClassType>("EnumSameClassType", {{"kOne", kOne}, {"kTwo", kTwo}, {"kThree", kThree}});
    api.Enum<LevelRandomType>("LevelRandomType", {{"kNormal", kNormal}, {"kRandom", kRandom}});
    BindComponent<AnalysisManager>(api, "AnalysisManager")
        .Method("TrackEvt(evt)", &AnalysisManager::TrackEvt)
        .Method("TrackWithArgs(evt, args)",
                [](AnalysisManager& self, Text evt, const ScriptDictionary& args) {
                    self.TrackWithArgs(evt, ToArgs(args));
                })
        .Method(
            "RewardVideoEnd(args)",
            [](AnalysisManager& self, const ScriptDictionary& args) { self.RewardVideoEnd(ToArgs(args)); })
        .Method("RecordToVarnel(className, kind, args)",
                [](AnalysisManager& self, Text className, EnumSameClassType kind,
                   const ScriptDictionary& args) { self.RecordToVarnel(className, kind, ToArgs(args)); })
        .Method("LevelStart(level)", Taking<Text>(&AnalysisManager::LevelStart))
        .Method("LevelComplete(level)", Taking<Text>(&AnalysisManager::LevelComplete))
        .Method("LevelFailed(level)", Taking<Text>(&AnalysisManager::LevelFailed))
        .Method("LevelStart(level)", Taking<int>(&AnalysisManager::LevelStart))
        .Method("LevelComplete(level)", Taking<int>(&AnalysisManager::LevelComplete))
        .Method("LevelFailed(level)", Taking<int>(&AnalysisManager::LevelFailed))
        .Method("ToggleLevelRandom(toggle)", &AnalysisManager::ToggleLevelRandom)
        .Method("PaypalHomepage", &AnalysisManager::PaypalHomepage)
        .Method("PaypalImpression", &AnalysisManager::PaypalImpression)
        .Method("PaypalPayPalClick", &AnalysisManager::PaypalPayPalClick)
        .Method("PaypalRewardSuccess", &AnalysisManager::PaypalRewardSuccess)
        .Method("PaypalImpressionFree", &AnalysisManager::PaypalImpressionFree)
        .Method("PaypalPayPalClickFree", &AnalysisManager::PaypalPayPalClickFree)
        .Method("PaypalRewardSuccessFree", &AnalysisManager::PaypalRewardSuccessFree);
}

void BindPoster(ScriptApi& api) {
    api.Class<AnalysisMgr, Component>("AnalysisMgr")
        .Method("AddEvtListenerEvent", &AnalysisMgr::AddEvtListenerEvent)
        .Method("SetAnalysisHttp(url)", &AnalysisMgr::SetAnalysisHttp)
        .Method("StartChallenge(actionId, status, level, smallLevel)", &AnalysisMgr::StartChallenge)
        .Method(R"(AnalysisServerData(moduleId, actionId, a = "", b = "", c = "", d = "", e = "", f = ""))",
                &AnalysisMgr::AnalysisServerData)
        .Method("SendDataToServer(fields)",
                [](AnalysisMgr& self, const ScriptDictionary& fields) {
                    TextMap record = ToTextMap(fields);
                    self.SendDataToServer(record);
                })
        .Statics()
        .Property("Instance", &AnalysisMgr::Instance)
        .Function("CombinedString(list, item)", &AnalysisMgr::CombinedString);
}

void BindRecords(ScriptApi& api) {
    api.Namespace("VarnelAnalysis")
        .Variable("LevelId", &VarnelAnalysis::LevelId)
        .Property("MissionId", &VarnelAnalysis::MissionId)
        .Property("LastMissionId", &VarnelAnalysis::LastMissionId)
        .Property("MissionType", &VarnelAnalysis::MissionType, &VarnelAnalysis::SetMissionType)
        .Property("MissionEnabled", &VarnelAnalysis::MissionEnabled, &VarnelAnalysis::SetMissionEnabled)
        .Function("StartLevel(bigLv, smaLv)",
                  [](Text bigLv, Text smaLv) { VarnelAnalysis::StartLevel(bigLv, smaLv); })
        .Function("StartLevel(bigLv, smaLv)",
                  [](int bigLv, int smaLv) { VarnelAnalysis::StartLevel(bigLv, smaLv); })
        .Function("FinishLevel(bigLv, smaLv, success)", &VarnelAnalysis::FinishLevel)
        .Function("LoginInit", &VarnelAnalysis::LoginInit)
        .Function("LoginClick(bigLv, smaLv)", &VarnelAnalysis::LoginClick)
        .Function("StartMission", &VarnelAnalysis::StartMission)
        .Function("FinishMission(save)", &VarnelAnalysis::FinishMission)
        .Function("OnceMission", &VarnelAnalysis::OnceMission)
        .Function("PassMission", &VarnelAnalysis::PassMission)
        .Function("AdRewardIn(bigLv, smaLv, pageType, btnType)", &VarnelAnalysis::AdRewardIn)
        .Function("AdRewardClick(bigLv, smaLv, pageType, btnType)", &VarnelAnalysis::AdRewardClick)
        .Function("PlayInsertAd(callback, bigLv, smaLv, pageType, rewardType)", &VarnelAnalysis::PlayInsertAd)
        .Function("PlayRewardAd(callback, bigLv, smaLv, pageType, btnType, rewardType)",
                  &VarnelAnalysis::PlayRewardAd);
    api.Namespace("AnalyzeMgr")
        .Function("EnterGameCommand(args)", &RecordStep<&AnalyzeMgr::EnterGameCommand>)
        .Function("UpdateBaseMediator(args)", &RecordStep<&AnalyzeMgr::UpdateBaseMediator>)
        .Function("VersionUpdateProxy(args)", &RecordStep<&AnalyzeMgr::VersionUpdateProxy>);
}

}  // namespace

void BindAnalytics(ScriptApi& api) {
    BindHub(api);
    BindManager(api);
    BindPoster(api);
    BindRecords(api);
}
