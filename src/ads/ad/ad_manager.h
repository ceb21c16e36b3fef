#pragma once

#include "ads/ad/ad_sdk.h"

/// The front of the ad back-end. Without one, and off the phones, an interstitial closes at once and a reward
/// is granted at once.
class AdManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AdManager>& type);

    void Init();
    void ShowBanner(bool visible);
    void ShowInterstitialAd(const AdIdAction& closeEvt, const AdAction& notReadyEvt);
    void ShowRewardAd(const AdIdAction& rewardAction, const AdAction& notReadyEvt, const AdAction& startEvt);

    void SetIntToggle(bool value);
    void SetBannerToggle(bool value);
    void SetRewardToggle(bool value);

    engine::Ref<AdSdk> adSdk;

private:
    bool ShowsAds() const;
};
