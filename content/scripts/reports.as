namespace Game {

/// What the game tells the analytics, and when it gives an ad its turn.
namespace Reports {

/// The analytics count stages within a level, and each of ours has one.
const string kStage = "1";

void GameStarted() {
    AnalysisMgr::Instance.AddEvtListenerEvent();
    CrossCtxEvtManager::PubEvt(SdkConst::SET_ANALYSIS_HTTP, Settings::Get("analytics_url"));
    VarnelAnalysis::LoginInit();
}

void LevelStarted(const Level@ level) {
    VarnelAnalysis::StartLevel("" + level.id, kStage);
}

void LevelEnded(const Level@ level, bool won) {
    VarnelAnalysis::FinishLevel("" + level.id, kStage, won ? "1" : "0");
}

/// Goes on at once, or after an interstitial when one is due.
void ResultLeft(const Level@ level, Action@ goOn) {
    VarnelAnalysis::PlayInsertAd(goOn, "" + level.id, kStage, InterstitialSceneType::RESULT_VIEW, AdEvent::LEVEL_NEXT_AD);
}

}
}
