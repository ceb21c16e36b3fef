#pragma once

#include <string>

#include "ads/ad/ad_units.h"
#include "engine/core/value.h"

/// Takes the integer 1 when the reward is granted, and 0 when it is not.
using RewardAction = engine::Delegate<void(const engine::Value&)>;

/// Base of the ad back-ends. It drives the units that the scene gives it, holds the rules for when an ad may
/// show, and records every outcome. Each request ends in exactly one of its callbacks, with or without an ad;
/// any of them may be empty.
class AdSdk : public engine::Component {
public:
    using Text = const std::string&;

    static void Describe(engine::TypeBuilder<AdSdk>& type);

    virtual void Init() = 0;
    virtual void ShowBanner(bool visible);
    // Without their unit these two end as not ready.
    virtual void ShowInterstitialAd(const AdIdAction& closeEvt, const AdAction& notReadyEvt);
    virtual void ShowRewardAd(const AdIdAction& rewardAction, const AdAction& notReadyEvt,
                              const AdAction& startEvt);
    virtual bool RewardedIsLoaded(Text scene, Text subPortal);
    virtual bool InterstitialIsLoaded(Text scene);
    virtual void ShowGDPR() {}
    virtual bool IsShowGDPR() { return false; }
    // These tell the back-end what the ad of the moment is shown for.
    virtual void PlayIntersVideoAction(Text /*actId*/, Text /*level*/, Text /*levelSmall*/) {}
    virtual void PlayVideoAction(Text /*actId*/, Text /*level*/, Text /*levelSmall*/) {}
    // These ask the unit to load its next ad.
    virtual void RewardedLoaded();
    virtual void InterstitialLoaded();
    virtual void SetHasUserConsent(bool /*val*/) {}

    /// The level rule: an interstitial after `startLv` and every `interstitialNum` levels from there on.
    /// Throws `ArgumentError` for a level that is not a number.
    void PlayInterAdByLimit(const AdAction& adEvent, Text level, Text rewardType, Text scene, Text levelSmall,
                            const AdAction& adNoReadyEvent = {});
    /// The time rule: an interstitial when the last recorded ad is more than `interstitialTime` ago.
    void PlayInterAdByTime(const AdAction& adEvent, Text level, Text levelSmall, Text rewardType, Text scene);
    /// An interstitial without pacing. When none is loaded, `adNoReadyEvent` runs in place of `adEvent` if
    /// given.
    void PlayInterstitialAd(Text scene, const AdAction& adEvent, Text level, Text levelSmall,
                            const AdAction& adNoReadyEvent, Text rewardType);
    void PlayInterAdRewardNoReady(const AdAction& adEvent, Text level, Text rewardType, Text scene,
                                  Text levelSmall, const AdAction& adNoReadyEvent);
    /// A rewarded ad, or an interstitial in its place when none is loaded. Off the phones, and while rewarded
    /// ads are switched off, the reward is granted without one.
    void SameLoadRewarded(const RewardAction& adEvent, Text level, Text rewardType, Text levelSmall,
                          Text scene, Text subPortal);
    /// Starts the time rule's wait anew.
    void RecordInterAdTime();

    // The last payloads of the events "InterstitialLimitLv" and "CurLevel". The level rule sets the second
    // too.
    int LimitLv() const { return m_limitLv; }
    int Level() const { return m_level; }

    engine::Ref<BaseInterstitialAd> interstitialAd;
    engine::Ref<BaseRewardAd> rewardAd;
    engine::Ref<BaseBannerAd> bannerAd;
    float interstitialTime = 15;  ///< Seconds of game time.
    int interstitialNum = 2;      ///< 0 or less selects the time rule.
    int retryNum = 0;             ///< For units that retry their loads.
    int startLv = 0;

protected:
    void WhenAwake() override;
    void WhenDestroyed() override;

private:
    /// The hub's back-end, or this one without a hub.
    AdSdk& HubBackEnd();
    bool RewardsSwitchedOff();
    void SetLimitLv(const engine::Value& payload) { m_limitLv = payload.As<int>(); }
    void SetLevel(const engine::Value& payload) { m_level = payload.As<int>(); }

    float m_recordTime = 0;
    int m_limitLv = 0;
    int m_level = 0;
};
