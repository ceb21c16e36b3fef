/*
 * Passes ad requests to the back-end in `adSdk`, and answers them itself when there is none or the
 * platform is not mobile. The toggles skip the platform check and write straight to the unit,
 * doing nothing when the back-end or that unit is absent.
 */
#include "ads/ad/ad_manager.h"

#include "engine/core/reflection.h"
#include "engine/platform/application.h"

void AdManager::Describe(engine::TypeBuilder<AdManager>& type) {
    type.Base<Component>().Field("adSdk", &AdManager::adSdk);
}

void AdManager::Init() {
    if (adSdk) adSdk->Init();
}

bool AdManager::ShowsAds() const {
    return adSdk && engine::Application::IsMobile();
}

void AdManager::ShowBanner(bool visible) {
    if (ShowsAds()) adSdk->ShowBanner(visible);
}

void AdManager::ShowInterstitialAd(const AdIdAction& closeEvt, const AdAction& notReadyEvt) {
    // The empty text stands for the identifier of an ad that was not shown.
    if (!ShowsAds()) return closeEvt("");
    adSdk->ShowInterstitialAd(closeEvt, notReadyEvt);
}

void AdManager::ShowRewardAd(const AdIdAction& rewardAction, const AdAction& notReadyEvt,
                             const AdAction& startEvt) {
    // Only the reward callback runs here, so a caller must not rely on `startEvt` having come
    // first.
    if (!ShowsAds()) return rewardAction("");
    adSdk->ShowRewardAd(rewardAction, notReadyEvt, startEvt);
}

void AdManager::SetIntToggle(bool value) {
    if (adSdk && adSdk->interstitialAd) adSdk->interstitialAd->toggle = value;
}

void AdManager::SetBannerToggle(bool value) {
    if (adSdk && adSdk->bannerAd) adSdk->bannerAd->toggle = value;
}

void AdManager::SetRewardToggle(bool value) {
    if (adSdk && adSdk->rewardAd) adSdk->rewardAd->toggle = value;
}
