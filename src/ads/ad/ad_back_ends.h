#pragma once

#include "ads/ad/ad_sdk.h"
#include "framework/core/singleton.h"

/// The back-end of a build without ads. It is given no units, so every request ends without one.
class EmptyAdSdk : public AdSdk {
public:
    void Init() override {}
    void InitSDK() {}
};

/// The back-end of the publisher's units. It also records when a rewarded ad starts and ends.
class KiruneAdSdk : public AdSdk {
public:
    void Init() override;
    void PlayVideoAction(Text actId, Text level, Text levelSmall) override;
};

/// The front of a second ad network, which is not connected: it never has an ad.
class MolliskAdSdk : public Zol::Singleton<MolliskAdSdk> {
public:
    void ShowInterstitialAd(const std::string& /*location*/) {}
    void ShowRVAd(const std::string& /*location*/, const AdAction& /*rewardAction*/) {}
    bool IsRVReady() const { return false; }
};
