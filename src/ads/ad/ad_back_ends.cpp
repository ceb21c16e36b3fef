/*
 * Initializes whichever ad units are set, and readies the rewarded unit so that the next ad's
 * start and end are recorded with the level and purpose it was asked for.
 */
#include "ads/ad/ad_back_ends.h"

#include "ads/ad/ad_occasion.h"
#include "framework/core/log.h"

void KiruneAdSdk::Init() {
    Log::DAX("===AAA初始化SDK");
    if (interstitialAd) interstitialAd->Init();
    if (rewardAd) rewardAd->Init();
    if (bannerAd) bannerAd->Init();
}

void KiruneAdSdk::PlayVideoAction(Text actId, Text level, Text levelSmall) {
    if (!rewardAd) return;
    const AdOccasion occasion{level, levelSmall, actId};
    // Each handler holds its own copy of the occasion, because it can run after this call has
    // returned and its locals are gone.
    const auto recording = [&occasion](RecordCode code, const char* line) {
        return [occasion, code, line](Text) {
            occasion.PostPlayback(code);
            Log::DAX(line + occasion.rewardType);
        };
    };
    rewardAd->SetRewardHandler(recording(RecordCodes::kRewardStarted, "=======  激励广告开始播放  "),
                               recording(RecordCodes::kRewardEnded, "=======  激励广告结束播放  "), {});
}
