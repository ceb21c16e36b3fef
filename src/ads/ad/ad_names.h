/*
 * Gives the texts that name where an ad is offered, which button offers it, what it is for and
 * which kind it is. Each struct serves only as a scope for constants and holds no state. The scene
 * and button texts have the form that the `scene` and `subPortal` parameters of the ad calls take,
 * while the `AdEvent` and `AdType` texts repeat their constants' names. The constants are pointers
 * to characters, so compare them as strings: `==` between two of them compares addresses.
 */
#pragma once

/// The screens on which an interstitial is offered.
struct InterstitialSceneType {
    // These five texts also occur in `RewardSceneType`, so a scene text alone does not tell an
    // interstitial from a rewarded ad.
    static constexpr const char* RESULT_VIEW = "resultView";
    static constexpr const char* REPLAY_VIEW = "replayView";
    static constexpr const char* LEVEL_VIEW = "levelView";
    static constexpr const char* FAILED_VIEW = "failedView";
    static constexpr const char* REWARD_VIEW = "rewardView";
};

/// The screens on which a rewarded ad is offered.
struct RewardSceneType {
    static constexpr const char* FAILED_VIEW = "failedView";
    static constexpr const char* LOGIN_VIEW = "loginView";
    static constexpr const char* RESULT_VIEW = "resultView";
    static constexpr const char* REPLAY_VIEW = "replayView";
    static constexpr const char* LEVEL_VIEW = "levelView";
    static constexpr const char* TOP_REWARD_VIEW = "topRewardView";
    static constexpr const char* SHOP_VIEW = "shopView";
    static constexpr const char* LUCKY_BOX_VIEW = "luckyBoxView";
    static constexpr const char* SKIN_VIEW = "skinView";
    static constexpr const char* RECOVERY_BOX_VIEW = "recoveryBoxView";
    static constexpr const char* REWARD_VIEW = "rewardView";
};

/// The buttons that offer a rewarded ad.
struct RewardSubPortalType {
    static constexpr const char* BTN_REWARD = "btn_reward";
    static constexpr const char* BTN_FREE = "btn_free";
    static constexpr const char* BTN_HINT = "btn_hint";
    static constexpr const char* BTN_KEY = "btn_key";
    static constexpr const char* BTN_COIN = "btn_coin";
    static constexpr const char* BTN_CAR_SKIN = "btn_car_skin";
    static constexpr const char* BTN_GOLD = "btn_gold";
    static constexpr const char* BTN_GIFT = "btn_gift";
    static constexpr const char* BTN_SKIP = "btn_skip";
    static constexpr const char* BTN_HP = "btn_hp";
    static constexpr const char* BTN_SPEED = "btn_speed";
    static constexpr const char* BTN_GET = "btn_get";
    static constexpr const char* BTN_CONTINUE = "btn_continue";
    static constexpr const char* BTN_TRY_AGAIN = "btn_try_again";
};

/// The interstitial placements that the mediation network knows.
struct OrvaneInterstitialSceneType {
    // These four repeat the values in `InterstitialSceneType`, which also has "rewardView". A
    // change to a shared value has to be made in both places to keep them equal.
    static constexpr const char* RESULT_VIEW = "resultView";
    static constexpr const char* REPLAY_VIEW = "replayView";
    static constexpr const char* LEVEL_VIEW = "levelView";
    static constexpr const char* FAILED_VIEW = "failedView";
};

/// The rewarded placements that the mediation network knows.
struct OrvaneRewardSceneType {
    // Only two of the eleven scenes in `RewardSceneType` appear here; "shopView", for example, has
    // no counterpart.
    static constexpr const char* RESULT_VIEW = "resultView";
    static constexpr const char* REPLAY_VIEW = "replayView";
};

/// The buttons that the mediation network knows.
struct OrvaneRewardSubPortalType {
    // Only two of the fourteen buttons in `RewardSubPortalType` appear here, with the same texts.
    static constexpr const char* BTN_REWARD = "btn_reward";
    static constexpr const char* BTN_FREE = "btn_free";
};

/// What an ad is shown for.
struct AdEvent {
    static constexpr const char* LEVEL_RESULT_COIN_AD = "LEVEL_RESULT_COIN_AD";
    static constexpr const char* GET_NEW_CAR_SKIN_AD = "GET_NEW_CAR_SKIN_AD";
    static constexpr const char* LEVEL_GUIDE_AD = "LEVEL_GUIDE_AD";
    static constexpr const char* LEVEL_SKIP_AD = "LEVEL_SKIP_AD";
    static constexpr const char* GET_KEY_AD = "GET_KEY_AD";
    static constexpr const char* SHOP_COIN_AD = "SHOP_COIN_AD";
    static constexpr const char* LEVEL_NEXT_AD = "LEVEL_NEXT_AD";
    static constexpr const char* TIME_PLAY_AD = "TIME_PLAY_AD";
    static constexpr const char* LUCKY_BOX_AD = "LUCKY_BOX_AD";
};

/// The two kinds of full-screen ad.
struct AdType {
    static constexpr const char* REWARD_AD = "REWARD_AD";
    static constexpr const char* INTER_AD = "INTER_AD";
};
