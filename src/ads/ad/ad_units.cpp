/*
 * Registers the units' switch and identifiers as fields, and stores the handlers of full-screen
 * ads. The interstitial and rewarded setters both end in `SetHandlers`, so the two kinds share one
 * set of handler members in their base.
 */
#include "ads/ad/ad_units.h"

#include "engine/core/reflection.h"

void AdUnit::Describe(engine::TypeBuilder<AdUnit>& type) {
    type.Base<Component>().Field("toggle", &AdUnit::toggle);
}

// All three handlers are replaced together. An empty argument clears the earlier handler instead
// of keeping it, so a caller who wants to change one must pass the other two again.
void FullScreenAdUnit::SetHandlers(AdIdAction startAction, AdIdAction endAction, AdIdAction clickAction) {
    startHandler = std::move(startAction);
    endHandler = std::move(endAction);
    clickHandler = std::move(clickAction);
}

void BaseInterstitialAd::Describe(engine::TypeBuilder<BaseInterstitialAd>& type) {
    // The base named here is `AdUnit`, because `FullScreenAdUnit` describes no fields of its own.
    type.Base<AdUnit>().Field("INTERSTITIAL_UNIT_ID", &BaseInterstitialAd::INTERSTITIAL_UNIT_ID);
}

void BaseInterstitialAd::SetInterstitialHandler(AdIdAction startAction, AdIdAction endAction,
                                                AdIdAction clickAction) {
    SetHandlers(std::move(startAction), std::move(endAction), std::move(clickAction));
}

void BaseRewardAd::Describe(engine::TypeBuilder<BaseRewardAd>& type) {
    type.Base<AdUnit>().Field("REWARD_UNIT_ID", &BaseRewardAd::REWARD_UNIT_ID);
}

void BaseRewardAd::SetRewardHandler(AdIdAction startAction, AdIdAction endAction, AdIdAction clickAction) {
    SetHandlers(std::move(startAction), std::move(endAction), std::move(clickAction));
}

void BaseBannerAd::Describe(engine::TypeBuilder<BaseBannerAd>& type) {
    type.Base<AdUnit>().Field("BANNER_UNIT_ID", &BaseBannerAd::BANNER_UNIT_ID);
}
