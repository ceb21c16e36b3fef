/*
 * Decides whether a request leads to an ad, shows it through the units, and records what came of
 * it. An interstitial request passes the level rule or the time rule first, or goes straight to
 * `PlayInterstitialAd`; a rewarded request falls back to that same method when no rewarded ad is
 * loaded. The rules keep their state in this object, while rewarded ads are shown through the
 * hub's back-end, which may be another object. Closures carry the caller's callback and the
 * occasion until the ad ends.
 */
#include "ads/ad/ad_sdk.h"

#include "ads/ad/ad_occasion.h"
#include "ads/level_text.h"
#include "ads/sdk_center.h"
#include "ads/sdk_const.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "framework/core/device_info.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"

namespace {

using Outcome = AdOccasion::Outcome;
using Zol::CrossCtxEvtManager;

constexpr int kGranted = 1;
constexpr int kRefused = 0;

// Fixes the answer in advance, so that a reward callback fits where a callback without arguments
// is expected: with `kRefused` the result calls `adEvent(0)`.
AdAction Answering(const RewardAction& adEvent, int answer) {
    return [adEvent, answer] { adEvent(answer); };
}

}  // namespace

void AdSdk::Describe(engine::TypeBuilder<AdSdk>& type) {
    type.Base<Component>()
        .Field("interstitialAd", &AdSdk::interstitialAd)
        .Field("rewardAd", &AdSdk::rewardAd)
        .Field("bannerAd", &AdSdk::bannerAd)
        .Field("interstitialTime", &AdSdk::interstitialTime)
        .Field("interstitialNum", &AdSdk::interstitialNum)
        .Field("retryNum", &AdSdk::retryNum)
        .Field("startLv", &AdSdk::startLv);
}

// Each listener added here needs its match in `WhenDestroyed`, with the same event and method, or
// the event could still call this object after its end.
void AdSdk::WhenAwake() {
    CrossCtxEvtManager::AddEvtListener(SdkConst::INTERSTITIAL_LIMIT_LV, {this, &AdSdk::SetLimitLv});
    CrossCtxEvtManager::AddEvtListener(SdkConst::CUR_LEVEL, {this, &AdSdk::SetLevel});
}

void AdSdk::WhenDestroyed() {
    CrossCtxEvtManager::RemoveEvtListener(SdkConst::INTERSTITIAL_LIMIT_LV, {this, &AdSdk::SetLimitLv});
    CrossCtxEvtManager::RemoveEvtListener(SdkConst::CUR_LEVEL, {this, &AdSdk::SetLevel});
}

void AdSdk::ShowBanner(bool visible) {
    if (bannerAd) bannerAd->ShowBanner(visible);
}

void AdSdk::ShowInterstitialAd(const AdIdAction& closeEvt, const AdAction& notReadyEvt) {
    if (!interstitialAd) return notReadyEvt();
    interstitialAd->ShowAd(closeEvt, notReadyEvt);
}

void AdSdk::ShowRewardAd(const AdIdAction& rewardAction, const AdAction& notReadyEvt,
                         const AdAction& startEvt) {
    if (!rewardAd) return notReadyEvt();
    rewardAd->ShowAd(rewardAction, notReadyEvt, startEvt);
}

// A missing unit counts as nothing loaded, which sends callers down their not-ready path.
bool AdSdk::RewardedIsLoaded(Text scene, Text subPortal) {
    return rewardAd && rewardAd->IsLoad(scene, subPortal);
}

bool AdSdk::InterstitialIsLoaded(Text scene) {
    return interstitialAd && interstitialAd->IsLoad(scene);
}

void AdSdk::RewardedLoaded() {
    if (rewardAd) rewardAd->LoadAd();
}

void AdSdk::InterstitialLoaded() {
    if (interstitialAd) interstitialAd->LoadAd();
}

void AdSdk::PlayInterAdByLimit(const AdAction& adEvent, Text level, Text rewardType, Text scene,
                               Text levelSmall, const AdAction& adNoReadyEvent) {
    // The level is stored before any rule is tested, so `Level()` reports it even when no ad
    // follows.
    m_level = ParseLevel(level);
    if (m_level < startLv) return adEvent();
    // This test also keeps zero from reaching the remainder below. The time rule takes no
    // not-ready callback, so `adNoReadyEvent` is not used on this path.
    if (interstitialNum <= 0) return PlayInterAdByTime(adEvent, level, levelSmall, rewardType, scene);
    // With `startLv` 3 and `interstitialNum` 2, levels 3 and 5 get an ad and level 4 does not, as
    // (4 - 3) % 2 is 1. The subtraction is done in 64 bits because a negative `startLv` could
    // overflow an int.
    if ((int64_t{m_level} - startLv) % interstitialNum != 0) return adEvent();
    PlayInterstitialAd(scene, adEvent, level, levelSmall, adNoReadyEvent, rewardType);
}

void AdSdk::PlayInterAdByTime(const AdAction& adEvent, Text level, Text levelSmall, Text rewardType,
                              Text scene) {
    // The wait must be exceeded: with `interstitialTime` 15, a request exactly 15 seconds after
    // the last recorded ad still goes on without one.
    if (engine::Time::Now() - m_recordTime <= interstitialTime || !engine::Application::IsMobile())
        return adEvent();
    const AdOccasion occasion{level, levelSmall, rewardType};
    if (!InterstitialIsLoaded(scene)) {
        occasion.PostOutcome(RecordCodes::kInterstitial, Outcome::kNotReady);
        return adEvent();
    }
    // `self` is tested when the ad closes, which may be long after this call, and after `adEvent`
    // has run the game's own code.
    const auto closed = [self = engine::Ref(this), adEvent, occasion](Text adId) {
        adEvent();
        if (self) self->RecordInterAdTime();
        occasion.PostOutcome(RecordCodes::kInterstitial, Outcome::kShown);
        occasion.TrackClick(adId, "interstitial_ad");
    };
    // If the show fails despite the loaded check, the game still goes on through `adEvent`, but no
    // outcome is posted and the wait is not restarted.
    ShowInterstitialAd(closed, adEvent);
    HubBackEnd().PlayIntersVideoAction(rewardType, level, levelSmall);
}

void AdSdk::PlayInterstitialAd(Text scene, const AdAction& adEvent, Text level, Text levelSmall,
                               const AdAction& adNoReadyEvent, Text rewardType) {
    if (!engine::Application::IsMobile()) return adEvent();
    const AdOccasion occasion{level, levelSmall, rewardType};
    if (!InterstitialIsLoaded(scene)) {
        occasion.PostOutcome(RecordCodes::kInterstitial, Outcome::kNotReady);
        return adNoReadyEvent ? adNoReadyEvent() : adEvent();
    }
    if (const auto unit = HubBackEnd().interstitialAd) unit->SetInterstitialAdScene(scene);
    // Closing an ad from this path leaves the time rule's wait as it was.
    const auto closed = [adEvent, occasion](Text) {
        adEvent();
        occasion.PostOutcome(RecordCodes::kInterstitial, Outcome::kShown);
    };
    // `adNoReadyEvent` covers only the loaded check above; a show that fails after it ends in
    // `adEvent`.
    ShowInterstitialAd(closed, adEvent);
}

void AdSdk::PlayInterAdRewardNoReady(const AdAction& adEvent, Text level, Text rewardType, Text scene,
                                     Text levelSmall, const AdAction& adNoReadyEvent) {
    PlayInterstitialAd(scene, adEvent, level, levelSmall, adNoReadyEvent, rewardType);
}

void AdSdk::SameLoadRewarded(const RewardAction& adEvent, Text level, Text rewardType, Text levelSmall,
                             Text scene, Text subPortal) {
    if (!engine::Application::IsMobile() || RewardsSwitchedOff()) return adEvent(kGranted);
    // Being offline is answered with 0 before any unit is asked for a loaded ad, and nothing is
    // posted.
    if (!DeviceInfo::NetAvailable() && adEvent) return adEvent(kRefused);
    const AdOccasion occasion{level, levelSmall, rewardType};
    if (!HubBackEnd().RewardedIsLoaded(scene, subPortal)) {
        occasion.PostOutcome(RecordCodes::kRewardClick, Outcome::kNotReady);
        // The missing rewarded ad is already posted, and the interstitial then posts its own
        // outcome. If one is shown, closing it grants the reward with 1; if none is loaded either,
        // the answer is 0.
        return PlayInterstitialAd(scene, Answering(adEvent, kGranted), level, levelSmall,
                                  Answering(adEvent, kRefused), rewardType);
    }
    const auto rewarded = [self = engine::Ref(this), adEvent, occasion](Text adId) {
        // The wait restarts before the reward is granted, so a time rule request made on this
        // object from inside `adEvent` already finds it running.
        if (self) self->RecordInterAdTime();
        adEvent(kGranted);
        // The switch is read again after the callback; if rewarded ads were turned off meanwhile,
        // the reward stands but its records are left out.
        if (self && self->RewardsSwitchedOff()) return;
        occasion.PostOutcome(RecordCodes::kRewardClick, Outcome::kShown);
        occasion.ReportRewardVideoEnd();
        occasion.TrackClick(adId, "reward_ad");
    };
    // This must precede the show, because a back-end may install its start and end handlers here,
    // as `KiruneAdSdk` does. In the other order the ad could start with the handlers of an earlier
    // occasion.
    HubBackEnd().PlayVideoAction(rewardType, level, levelSmall);
    HubBackEnd().ShowRewardAd(rewarded, Answering(adEvent, kRefused), {});
}

void AdSdk::RecordInterAdTime() {
    m_recordTime = engine::Time::Now();
    Log::DAX("===AAA重置插屏广告时间  " + engine::Value(m_recordTime).ToString());
}

// The result is borrowed, so callers use it at once and do not keep it.
AdSdk& AdSdk::HubBackEnd() {
    const engine::Ref<AdSdk> backEnd = SdkCenter::AdBackEnd();
    return backEnd ? *backEnd : *this;
}

// Without a rewarded unit this answers false, so the request goes on to the loaded check instead
// of being granted.
bool AdSdk::RewardsSwitchedOff() {
    const engine::Ref<BaseRewardAd> unit = HubBackEnd().rewardAd;
    return unit && !unit->toggle;
}
