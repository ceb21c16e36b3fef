/*
 * Checks when the hub shows an ad, what it answers to the caller and which records it posts. The
 * tests ask through the hub's components or the static functions of VarnelAnalysis, look at the
 * placeholder card right away, then let time pass and compare the answers and the log. Throughout,
 * a caller with a callback must get exactly one answer, whether an ad is shown, refused or
 * impossible.
 */
#include "ads/ads_test.h"
#include "ads/analytics/varnel_analysis.h"
#include "engine/ui/button.h"
#include "framework/core/event_buses.h"

namespace {

using testing::ElementsAre;

using AdPacing = AdsTest;

// Each row changes a fresh hub, makes one request and lists the outcome. In the records of kinds
// 2002 and 2005 the fourth number after the action is 1 for an ad that was available and 2 for one
// that was not.
TEST_F(AdPacing, EachRequestEndsOnceAndPostsItsRecords) {
    enum class Ask { kInterstitial, kReward };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Ask ask;
        const char* level;
        // Whether the card is up right after the request. If so, the answer has to wait until it
        // closes; if not, it has to be there already.
        bool shows;
        const char* answer;
        Lines records;
    };
    const auto asIs = [] {};
    const auto noInterstitial = [&] { Sdk().interstitialAd = nullptr; };
    // Takes the card from the rewarded unit alone, so that the interstitial can step in for it.
    const auto noRewarded = [&] { hub->GetComponent<PlaceholderRewardAd>()->card = nullptr; };
    const auto desktop = [] { engine::Application::SetProfile(engine::Profile::Desktop); };
    // With interstitialNum at 0 the time since the last ad decides instead of the level's step.
    // The rows with 14 and 16 seconds enclose the wait that is needed. A level below startLv is
    // refused even in time.
    const auto afterSeconds = [&](float seconds) {
        Sdk().interstitialNum = 0;
        Sdk().RecordInterAdTime();
        StepSeconds(seconds);
    };
    const Case cases[] = {
        {"before the first level", asIs, Ask::kInterstitial, "1", false, "go on", {}},
        {"the first level", asIs, Ask::kInterstitial, "3", true, "go on", {"2005 2000 3 1 1 coin 3"}},
        {"between steps", asIs, Ask::kInterstitial, "4", false, "go on", {}},
        {"a later step", asIs, Ask::kInterstitial, "7", true, "go on", {"2005 2000 7 1 1 coin 7"}},
        {"no unit", noInterstitial, Ask::kInterstitial, "3", false, "not ready", {"2005 2000 3 1 2 coin 3"}},
        {"desktop", desktop, Ask::kInterstitial, "3", false, "go on", {}},
        {"too soon", [&] { afterSeconds(14); }, Ask::kInterstitial, "4", false, "go on", {}},
        {"in time",
         [&] { afterSeconds(16); },
         Ask::kInterstitial,
         "4",
         true,
         "go on",
         {"2005 2000 4 1 1 coin 4"}},
        {"in time, early level", [&] { afterSeconds(16); }, Ask::kInterstitial, "2", false, "go on", {}},
        {"in time, no unit",
         [&] { afterSeconds(16), noInterstitial(); },
         Ask::kInterstitial,
         "4",
         false,
         "go on",
         {"2005 2000 4 1 2 coin 4"}},
        {"watched",
         asIs,
         Ask::kReward,
         "4",
         true,
         "1",
         {"2003 2000 4 1 1 coin", "2004 2000 4 1 1 coin", "2002 2000 4 1 1 coin 4"}},
        {"switched off", [&] { Sdk().rewardAd->toggle = false; }, Ask::kReward, "4", false, "1", {}},
        {"desktop reward", desktop, Ask::kReward, "4", false, "1", {}},
        {"offline",
         [] { engine::Device::SimulateReachability(engine::NetworkReachability::NotReachable); },
         Ask::kReward,
         "4",
         false,
         "0",
         {}},
        {"fallback",
         noRewarded,
         Ask::kReward,
         "4",
         true,
         "1",
         {"2002 2000 4 1 2 coin 4", "2005 2000 4 1 1 coin 4"}},
        {"neither",
         [&] { Sdk().rewardAd = nullptr, noInterstitial(); },
         Ask::kReward,
         "4",
         false,
         "0",
         {"2002 2000 4 1 2 coin 4", "2005 2000 4 1 2 coin 4"}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.name);
        Reset();
        // Set before the row's own changes, so that levels 1 and 2 lie before the first ad and
        // level 3 brings it.
        Sdk().startLv = 3;
        expected.arrange();
        Lines answers;
        if (expected.ask == Ask::kReward) {
            Sdk().SameLoadRewarded(
                [&](const engine::Value& granted) { answers.push_back(granted.ToString()); }, expected.level,
                "coin", "1", "resultView", "btn_free");
        } else {
            // The last callback is for a missing unit, the first for every other outcome.
            Sdk().PlayInterAdByLimit([&] { answers.push_back("go on"); }, expected.level, "coin",
                                     "resultView", "1", [&] { answers.push_back("not ready"); });
        }
        EXPECT_EQ(Card().IsShowing(), expected.shows);
        EXPECT_EQ(answers.empty(), expected.shows);
        // Time passes even where no card was shown, so that a late second answer would be caught
        // by the next line.
        StepSeconds(Card().duration + 1);
        EXPECT_THAT(answers, ElementsAre(expected.answer));
        EXPECT_EQ(TakeRecords(), expected.records);
    }
}

// The 20 seconds go beyond the wait, which lies between 14 and 16, so time alone would no longer
// hold an interstitial back. That none appears after the reward shows that watching it began the
// wait anew.
TEST_F(AdPacing, AWatchedRewardIsTrackedAndRestartsTheTimeRule) {
    StepSeconds(20);
    Sdk().SameLoadRewarded({}, "4", "coin", "1", "resultView", "btn_free");
    StepSeconds(Card().duration + 1);
    EXPECT_THAT(TakeLog(), testing::IsSupersetOf({"===AAA上报激励视频  coin|4|1", "===AAA  ad_click",
                                                  "===AAA  ad_type  reward_ad", "===AAA  lv  4-1"}));
    Sdk().PlayInterAdByTime({}, "4", "1", "coin", "resultView");
    EXPECT_FALSE(Card().IsShowing());
}

// The interstitial is asked for while the reward's card is up, and is answered "busy" at once
// instead of being queued.
TEST_F(AdPacing, ClosingTheCardEarlyRefusesTheRewardOnceAndABusyCardTakesNoSecondAd) {
    Lines answers;
    const auto answer = [&](const char* text) {
        // Takes any arguments, so that it fits callbacks of different signatures.
        return [&answers, text](auto&&...) { answers.push_back(text); };
    };
    AdManager& manager = *hub->GetComponent<AdManager>();
    manager.ShowRewardAd(answer("rewarded"), answer("refused"), answer("started"));
    manager.ShowInterstitialAd(answer("closed"), answer("busy"));
    Step();
    const auto close = engine::SceneObject::Find("Close")->GetComponent<engine::Button>();
    close->onClick.Invoke();
    // The second press finds the ad already closed and must not refuse again. Nor may the reward
    // be granted once the card's full time has passed.
    close->onClick.Invoke();
    StepSeconds(Card().duration + 1);
    EXPECT_THAT(answers, ElementsAre("started", "busy", "refused"));
}

// The second ShowBanner(true) comes after the toggle went off, and must not bring the banner back.
TEST_F(AdPacing, TheBannerFollowsItsToggle) {
    AdManager& manager = *hub->GetComponent<AdManager>();
    manager.ShowBanner(true);
    EXPECT_TRUE(engine::SceneObject::Find("Banner"));
    manager.SetBannerToggle(false);
    manager.ShowBanner(true);
    EXPECT_FALSE(engine::SceneObject::Find("Banner"));
}

TEST_F(AdPacing, NoMissingPieceLeavesACallerWaiting) {
    // Each entry cuts the chain from VarnelAnalysis to the ad units at another place, up to a hub
    // that is gone altogether. Reset() restores the whole before the next cut.
    const std::function<void()> removals[] = {
        [&] { Sdk().rewardAd = nullptr, Sdk().interstitialAd = nullptr; },
        [&] { hub->GetComponent<AdManager>()->adSdk = nullptr; },
        [&] { SdkCenter::Instance()->adMgr = nullptr, SdkCenter::Instance()->analysisMgr = nullptr; },
        [&] { engine::DestroyNow(hub); },
    };
    for (const auto& remove : removals) {
        Reset();
        remove();
        int answers = 0;
        VarnelAnalysis::PlayInsertAd([&] { ++answers; }, "2", "1", "resultView", "coin");
        VarnelAnalysis::PlayRewardAd([&] { ++answers; }, "2", "1", "resultView", "btn_free", "coin");
        // An empty callback has to be accepted too. It adds nothing to the count, so two answers
        // are expected from three requests, and without a frame in between.
        VarnelAnalysis::PlayRewardAd({}, "2", "1", "resultView", "btn_free", "coin");
        VarnelAnalysis::AdRewardIn("2", "1", "resultView", "btn_free");
        VarnelAnalysis::FinishLevel("2", "1", "1");
        EXPECT_EQ(answers, 2);
    }
}

// The text is rejected as a whole and not read as 3, and the error reaches the caller instead of
// one of its callbacks.
TEST_F(AdPacing, ALevelThatIsNoNumberIsTheCallersError) {
    EXPECT_THAT([&] { Sdk().PlayInterAdByLimit({}, "3a", "coin", "resultView", "1"); },
                testing::ThrowsMessage<engine::ArgumentError>(testing::HasSubstr("\"3a\" is not a number")));
}

TEST_F(AdPacing, TheBackEndListensOnlyWhileItLives) {
    Zol::CrossCtxEvtManager::PubEvt("CurLevel", 5);
    Zol::CrossCtxEvtManager::PubEvt("InterstitialLimitLv", 6);
    EXPECT_EQ(std::pair(Sdk().Level(), Sdk().LimitLv()), std::pair(5, 6));
    engine::DestroyNow(hub);
    // PubEvt() answers whether anyone took the event; false means that the destroyed hub has
    // unsubscribed.
    EXPECT_FALSE(Zol::CrossCtxEvtManager::PubEvt("CurLevel", 5));
}

}  // namespace
