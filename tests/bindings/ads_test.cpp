/*
 * Runs scripts against the ads and analysis bindings while no ad can be had. The fixture registers
 * the types and loads a single hub object, which the scripts reach through SdkCenter::Instance or
 * namespace calls. Callback results come back as notes in call order, and analysis records as JSON
 * text in the console's Info log.
 */
#include "ads/register_types.h"
#include "support/script_test.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

/// A hub whose back-end never has an ad.
class AdScripts : public support::ScriptTest {
protected:
    // Registration comes first because the scene names its components by the registered types.
    AdScripts() {
        RegisterAdsTypes();
        LoadScene(R"([{"name": "Hub", "components": {
            "SdkCenter": {"analysisMgr": ".", "adMgr": "."}, "AnalysisManager": {"analysesList": ["."]},
            "VarnelAnalysis": {}, "AdManager": {"adSdk": "."}, "EmptyAdSdk": {}}}])");
    }
};

TEST_F(AdScripts, RecordAndAskForAds) {
    RunStatements(R"(
        VarnelAnalysis::LevelId = 9;
        VarnelAnalysis::StartLevel(3, 4);
        AnalyzeMgr::UpdateBaseMediator({{"parama", 5}});
        VarnelAnalysis::PlayInsertAd(function() { Note("on"); }, "2", "1", InterstitialSceneType::RESULT_VIEW, AdEvent::LEVEL_NEXT_AD);
        AdSdk@ sdk = SdkCenter::Instance.adMgr.adSdk;
        sdk.SameLoadRewarded(function(granted) { Note(int(granted)); }, "2", "coin", "1", "shopView", "btn_free");
        try { sdk.PlayInterAdByLimit(null, "two", "coin", "resultView", "1"); } catch { Note("refused"); })");
    // PlayInsertAd still runs its continuation, SameLoadRewarded passes false, noted as 0, and
    // PlayInterAdByLimit throws into the catch block.
    EXPECT_EQ(TakeNotes(), "on 0 refused");
    const auto log = console.Take(engine::ConsoleLevel::Info);
    // StartLevel(3, 4) fills parama and paramb; parame carries the LevelId assigned before it, so
    // that order matters.
    EXPECT_THAT(log, Contains(HasSubstr(R"("parama":"3","paramb":"4","paramc":"1","parame":"9")")));
    EXPECT_THAT(log, Contains(HasSubstr(R"({"actionId":"1004","moduleId":"1000","parama":"5",)")));
}

TEST_F(AdScripts, EachKindOfRecordIsSent) {
    RunMain(R"(void Main() {
        AnalysisMgr::Instance.SendDataToServer({{"parama", 3}, {"moduleId", 7}, {"actionId", "8"}});
        AnalysisMgr::Instance.AnalysisServerData("5", "6", "x");
        VarnelAnalysis::LoginClick("2", "1");
        VarnelAnalysis::FinishLevel("2", "1", "0");
        AnalyzeMgr::VersionUpdateProxy({{"parama", 1}, {"paramb", "v2"}});
    })");
    const auto log = console.Take(engine::ConsoleLevel::Info);
    // Script numbers arrive as quoted strings. The first record has its keys sorted, not in the
    // script's order, while AnalysisServerData puts moduleId before actionId.
    for (const char* record :
         {R"({"actionId":"8","moduleId":"7","parama":"3","udid")",
          R"({"moduleId":"5","actionId":"6","parama":"x","udid")",
          R"({"actionId":"1006","moduleId":"1000","parama":"2","paramb":"1",)",
          R"({"actionId":"30002","moduleId":"30000","parama":"2","paramb":"1","paramc":"0")",
          R"({"actionId":"1002","moduleId":"1000","parama":"1","paramb":"v2",)"})
        EXPECT_THAT(log, Contains(HasSubstr(record)));
}

TEST_F(AdScripts, EachPlayOperationEndsInOneCallback) {
    RunMain(R"(
        void GoOn() { Note("on"); }
        void NotReady() { Note("none"); }
        void Shown(const string&in id) { Note("shown"); }
        void Main() {
            AdManager@ ads = SdkCenter::Instance.adMgr;
            ads.ShowInterstitialAd(Shown, NotReady);
            ads.ShowRewardAd(Shown, NotReady);
            ads.adSdk.PlayInterstitialAd("resultView", GoOn, "2", "1", NotReady, "coin");
            ads.adSdk.PlayInterAdRewardNoReady(GoOn, "2", "coin", "resultView", "1", null);
            ads.adSdk.PlayInterAdByTime(GoOn, "2", "1", "coin", "resultView");
            VarnelAnalysis::PlayRewardAd(GoOn, "2", "1", "shopView", "btn_free", "coin");
        })");
    // Six calls leave six notes: the first three call NotReady instead of Shown or GoOn, and the
    // last three, given no NotReady, go on through GoOn.
    EXPECT_EQ(TakeNotes(), "none none none on on on");
}

}  // namespace
