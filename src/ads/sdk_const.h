/*
 * Gathers texts that senders and receivers must spell alike. Their style varies, as in
 * "curSmallLvChange" and "event_start_level", and a comparison by text would miss a changed
 * letter, so a value has to change on both sides at once.
 */
#pragma once

/// The ids that ads and analytics use on `CrossCtxEvtManager`.
struct SdkConst {
    static constexpr const char* SET_CHANNEL = "SetChannel";
    // AnalysisMgr repeats this constant under the same name and takes its endpoint from the event.
    static constexpr const char* SET_ANALYSIS_HTTP = "SetAnalysisHttp";
    static constexpr const char* CUR_SMALL_LV_CHANGE = "curSmallLvChange";
    static constexpr const char* LEVEL_FINISH = "levelFinish";
    static constexpr const char* RESULT_VIEW_CALLBACK = "resultViewCallback";
    static constexpr const char* AD_NOT_READY = "adNotReady";
    static constexpr const char* EVENT_START_LEVEL = "event_start_level";
    static constexpr const char* EVENT_PASS_LEVEL = "event_pass_level";
    static constexpr const char* EVENT_PLAY_REWARD = "event_play_reward";
    // Serves as an argument's key: PublisherAnalysis looks up the reward type under it.
    static constexpr const char* EVENT_REWARD_TYPE = "reward_type";
    static constexpr const char* RANDOM_REWARD_EVENT = "randomRewardEvent";
    static constexpr const char* INIT_LEVEL_DATA = "InitLevelData";
    static constexpr const char* AUTO_CLICK_SELECT = "AutoClickSelect";
    static constexpr const char* INTERSTITIAL_LIMIT_LV = "InterstitialLimitLv";
    static constexpr const char* CUR_LEVEL = "CurLevel";
    static constexpr const char* INIT_SDK_EVENT = "InitSdkEvent";
};
