#pragma once

// Units that stand in for an ad network. They show a `PlaceholderCard`, and have nothing to set up or to
// load.

#include "ads/ad/ad_units.h"

class PlaceholderCard;

/// Counts as shown however its card is closed.
class PlaceholderInterstitialAd : public BaseInterstitialAd {
public:
    static void Describe(engine::TypeBuilder<PlaceholderInterstitialAd>& type);

    void Init() override {}
    void LoadAd() override {}
    void ShowAd(AdIdAction closeEvt, AdAction notReadyEvt) override;
    bool IsLoad(const std::string& scene) override;

    engine::Ref<PlaceholderCard> card;
};

/// Rewards only a card that was left to run out.
class PlaceholderRewardAd : public BaseRewardAd {
public:
    static void Describe(engine::TypeBuilder<PlaceholderRewardAd>& type);

    void Init() override {}
    void LoadAd() override {}
    void ShowAd(AdIdAction rewardAction, AdAction notReadyAction, AdAction startEvt) override;
    bool IsLoad(const std::string& scene, const std::string& subPortal) override;

    engine::Ref<PlaceholderCard> card;
};

/// Shows its card for as long as it is asked to.
class PlaceholderBannerAd : public BaseBannerAd {
public:
    static void Describe(engine::TypeBuilder<PlaceholderBannerAd>& type);

    void Init() override {}
    void LoadAd() override {}
    void ShowBanner(bool visible) override;

    engine::Ref<PlaceholderCard> card;
};
