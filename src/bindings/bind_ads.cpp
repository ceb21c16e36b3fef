#include "ads/ad/ad_manager.h"
#include "ads/ad/ad_names.h"
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"

namespace {

void BindPlacements(engine::ScriptApi& api) {
    api.Namespace("InterstitialSceneType")
        .Variable("RESULT_VIEW", &InterstitialSceneType::RESULT_VIEW)
        .Variable("REPLAY_VIEW", &InterstitialSceneType::REPLAY_VIEW)
        .Variable("LEVEL_VIEW", &InterstitialSceneType::LEVEL_VIEW)
        .Variable("FAILED_VIEW", &InterstitialSceneType::FAILED_VIEW)
        .Variable("REWARD_VIEW", &InterstitialSceneType::REWARD_VIEW);
    api.Namespace("RewardSceneType")
        .Variable("FAILED_VIEW", &RewardSceneType::FAILED_VIEW)
        .Variable("LOGIN_VIEW", &RewardSceneType::LOGIN_VIEW)
        .Variable("RESULT_VIEW", &RewardSceneType::RESULT_VIEW)
        .Variable("REPLAY_VIEW", &RewardSceneType::REPLAY_VIEW)
        .Variable("LEVEL_VIEW", &RewardSceneType::LEVEL_VIEW)
        .Variable("TOP_REWARD_VIEW", &RewardSceneType::TOP_REWARD_VIEW)
        .Variable("SHOP_VIEW", &RewardSceneType::SHOP_VIEW)
        .Variable("LUCKY_BOX_VIEW", &RewardSceneType::LUCKY_BOX_VIEW)
        .Variable("SKIN_VIEW", &RewardSceneType::SKIN_VIEW)
        .Variable("RECOVERY_BOX_VIEW", &RewardSceneType::RECOVERY_BOX_VIEW)
        .Variable("REWARD_VIEW", &RewardSceneType::REWARD_VIEW);
    api.Namespace("RewardSubPortalType")
        .Variable("BTN_REWARD", &RewardSubPortalType::BTN_REWARD)
        .Variable("BTN_FREE", &RewardSubPortalType::BTN_FREE)
        .Variable("BTN_HINT", &RewardSubPortalType::BTN_HINT)
        .Variable("BTN_KEY", &RewardSubPortalType::BTN_KEY)
        .Variable("BTN_COIN", &RewardSubPortalType::BTN_COIN)
        .Variable("BTN_CAR_SKIN", &RewardSubPortalType::BTN_CAR_SKIN)
        .Variable("BTN_GOLD", &RewardSubPortalType::BTN_GOLD)
        .Variable("BTN_GIFT", &RewardSubPortalType::BTN_GIFT)
        .Variable("BTN_SKIP", &RewardSubPortalType::BTN_SKIP)
        .Variable("BTN_HP", &RewardSubPortalType::BTN_HP)
        .Variable("BTN_SPEED", &RewardSubPortalType::BTN_SPEED)
        .Variable("BTN_GET", &RewardSubPortalType::BTN_GET)
        .Variable("BTN_CONTINUE", &RewardSubPortalType::BTN_CONTINUE)
        .Variable("BTN_TRY_AGAIN", &RewardSubPortalType::BTN_TRY_AGAIN);
    api.Namespace("OrvaneInterstitialSceneType")
        .Variable("RESULT_VIEW", &OrvaneInterstitialSceneType::RESULT_VIEW)
        .Variable("REPLAY_VIEW", &OrvaneInterstitialSceneType::REPLAY_VIEW)
        .Variable("LEVEL_VIEW", &OrvaneInterstitialSceneType::LEVEL_VIEW)
        .Variable("FAILED_VIEW", &OrvaneInterstitialSceneType::FAILED_VIEW);
    api.Namespace("OrvaneRewardSceneType")
        .Variable("RESULT_VIEW", &OrvaneRewardSceneType::RESULT_VIEW)
        .Variable("REPLAY_VIEW", &OrvaneRewardSceneType::REPLAY_VIEW);
    api.Namespace("OrvaneRewardSubPortalType")
        .Variable("BTN_REWARD", &OrvaneRewardSubPortalType::BTN_REWARD)
        .Variable("BTN_FREE", &OrvaneRewardSubPortalType::BTN_FREE);
    api.Namespace("AdEvent")
        .Variable("LEVEL_RESULT_COIN_AD", &AdEvent::LEVEL_RESULT_COIN_AD)
        .Variable("GET_NEW_CAR_SKIN_AD", &AdEvent::GET_NEW_CAR_SKIN_AD)
        .Variable("LEVEL_GUIDE_AD", &AdEvent::LEVEL_GUIDE_AD)
        .Variable("LEVEL_SKIP_AD", &AdEvent::LEVEL_SKIP_AD)
        .Variable("GET_KEY_AD", &AdEvent::GET_KEY_AD)
        .Variable("SHOP_COIN_AD", &AdEvent::SHOP_COIN_AD)
        .Variable("LEVEL_NEXT_AD", &AdEvent::LEVEL_NEXT_AD)
        .Variable("TIME_PLAY_AD", &AdEvent::TIME_PLAY_AD)
        .Variable("LUCKY_BOX_AD", &AdEvent::LUCKY_BOX_AD);
    api.Namespace("AdType").Variable("REWARD_AD", &AdType::REWARD_AD).Variable("INTER_AD", &AdType::INTER_AD);
}

void BindBackEnd(engine::ScriptApi& api) {
    BindComponent<AdSdk>(api, "AdSdk")
        .Field("interstitialTime", &AdSdk::interstitialTime)
        .Field("interstitialNum", &AdSdk::interstitialNum)
        .Field("startLv", &AdSdk::startLv)
        .Method("RewardedIsLoaded(scene, subPortal)", &AdSdk::RewardedIsLoaded)
        .Method("InterstitialIsLoaded(scene)", &AdSdk::InterstitialIsLoaded)
        .Method("RewardedLoaded", &AdSdk::RewardedLoaded)
        .Method("InterstitialLoaded", &AdSdk::InterstitialLoaded)
        .Method("ShowGDPR", &AdSdk::ShowGDPR)
        .Method("IsShowGDPR", &AdSdk::IsShowGDPR)
        .Method("SetHasUserConsent(consent)", &AdSdk::SetHasUserConsent)
        .Method("RecordInterAdTime", &AdSdk::RecordInterAdTime)
        .Method("PlayInterAdByLimit(adEvent, level, rewardType, scene, levelSmall, adNoReadyEvent = null)",
                &AdSdk::PlayInterAdByLimit)
        .Method("PlayInterAdByTime(adEvent, level, levelSmall, rewardType, scene)", &AdSdk::PlayInterAdByTime)
        .Method("PlayInterstitialAd(scene, adEvent, level, levelSmall, adNoReadyEvent, rewardType)",
                &AdSdk::PlayInterstitialAd)
        .Method("PlayInterAdRewardNoReady(adEvent, level, rewardType, scene, levelSmall, adNoReadyEvent)",
                &AdSdk::PlayInterAdRewardNoReady)
        .Method("SameLoadRewarded(adEvent, level, rewardType, levelSmall, scene, subPortal)",
                &AdSdk::SameLoadRewarded);
}

}  // namespace

void BindAds(engine::ScriptApi& api) {
    BindPlacements(api);
    BindBackEnd(api);
    BindComponent<AdManager>(api, "AdManager")
        .Property("adSdk", &AdManager::adSdk)
        .Method("ShowBanner(visible)", &AdManager::ShowBanner)
        .Method("ShowInterstitialAd(closeEvt, notReadyEvt)", &AdManager::ShowInterstitialAd)
        .Method("ShowRewardAd(rewardAction, notReadyEvt, startEvt = null)", &AdManager::ShowRewardAd)
        .Method("SetIntToggle(value)", &AdManager::SetIntToggle)
        .Method("SetBannerToggle(value)", &AdManager::SetBannerToggle)
        .Method("SetRewardToggle(value)", &AdManager::SetRewardToggle);
}
