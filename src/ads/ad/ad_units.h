#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"

using AdAction = engine::Delegate<void()>;
/// Takes the identifier of the ad.
using AdIdAction = engine::Delegate<void(const std::string&)>;

/// What every unit that talks to an ad network has. A unit calls back on the main thread.
class AdUnit : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AdUnit>& type);

    virtual void Init() = 0;
    virtual void LoadAd() = 0;

    /// Switches this kind of ad on or off.
    bool toggle = true;
};

/// A unit whose ads cover the screen. Its `ShowAd` calls exactly one of the two outcomes that it is given.
class FullScreenAdUnit : public AdUnit {
protected:
    void SetHandlers(AdIdAction startAction, AdIdAction endAction, AdIdAction clickAction);

    // For when an ad starts, ends and is clicked.
    AdIdAction startHandler;
    AdIdAction endHandler;
    AdIdAction clickHandler;
};

/// Shows ads between levels.
class BaseInterstitialAd : public FullScreenAdUnit {
public:
    static void Describe(engine::TypeBuilder<BaseInterstitialAd>& type);

    /// Calls `closeEvt` after the ad was shown, or `notReadyEvt` when none could be.
    virtual void ShowAd(AdIdAction closeEvt, AdAction notReadyEvt) = 0;
    virtual void SetInterstitialHandler(AdIdAction startAction, AdIdAction endAction, AdIdAction clickAction);
    virtual bool IsLoad(const std::string& scene) = 0;
    /// Names the placement of the next ad.
    virtual void SetInterstitialAdScene(const std::string& /*scene*/) {}

    std::string INTERSTITIAL_UNIT_ID;
};

/// Shows ads that the player watches for a reward.
class BaseRewardAd : public FullScreenAdUnit {
public:
    static void Describe(engine::TypeBuilder<BaseRewardAd>& type);

    /// Calls `rewardAction` when the ad was watched to its reward, and else `notReadyAction`.
    virtual void ShowAd(AdIdAction rewardAction, AdAction notReadyAction, AdAction startEvt) = 0;
    virtual void SetRewardHandler(AdIdAction startAction, AdIdAction endAction, AdIdAction clickAction);
    virtual bool IsLoad(const std::string& scene, const std::string& subPortal) = 0;
    /// Tells the network that a button which offers the ad is on show.
    virtual void ShowRewardedBadgeView(const std::string& /*scene*/, const std::string& /*subPortal*/) {}
    virtual void SetRewardAdScene(const std::string& /*scene*/) {}

    std::string REWARD_UNIT_ID;
    /// Whether the last ad was watched to its reward.
    bool isFinish = false;
};

/// Shows a strip at the screen's edge.
class BaseBannerAd : public AdUnit {
public:
    static void Describe(engine::TypeBuilder<BaseBannerAd>& type);

    virtual void ShowBanner(bool visible) = 0;

    std::string BANNER_UNIT_ID;
};
