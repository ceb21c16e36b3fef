#include "ads/register_types.h"
#include "support/script_test.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

using AdScripts = support::ScriptTest;

TEST_F(AdScripts, RecordAndAskForAds) {
    RegisterAdsTypes();
    LoadScene(R"([{"name": "Hub", "components": {
        "SdkCenter": {"analysisMgr": ".", "adMgr": "."}, "AnalysisManager": {"analysesList": ["."]},
        "VarnelAnalysis": {}, "AdManager": {"adSdk": "."}, "EmptyAdSdk": {}}}])");
    RunStatements(R"(
        VarnelAnalysis::LevelId = 9;
        VarnelAnalysis::StartLevel(3, 4);
        AnalyzeMgr::UpdateBaseMediator({{"parama", 5}});
        VarnelAnalysis::PlayInsertAd(function() { Note("on"); }, "2", "1", InterstitialSceneType::RESULT_VIEW, AdEvent::LEVEL_NEXT_AD);
        AdSdk@ sdk = SdkCenter::Instance.adMgr.adSdk;
        sdk.SameLoadRewarded(function(granted) { Note(int(granted)); }, "2", "coin", "1", "shopView", "btn_free");
        try { sdk.PlayInterAdByLimit(null, "two", "coin", "resultView", "1"); } catch { Note("refused"); })");
    EXPECT_EQ(TakeNotes(), "on 0 refused");
    const auto log = console.Take(engine::ConsoleLevel::Info);
    EXPECT_THAT(log, Contains(HasSubstr(R"("parama":"3","paramb":"4","paramc":"1","parame":"9")")));
    EXPECT_THAT(log, Contains(HasSubstr(R"({"actionId":"1004","moduleId":"1000","parama":"5",)")));
}

}  // namespace
