/*
 * Turns the level and purpose of an ad request into records and analytics events. The two post
 * methods send through the given record code, while the other two go through the hub's analytics
 * and do nothing when it has none.
 */
#include "ads/ad/ad_occasion.h"

#include "ads/analytics/analysis_manager.h"
#include "ads/analytics/varnel_analysis.h"
#include "ads/sdk_center.h"
#include "ads/sdk_const.h"

void AdOccasion::PostOutcome(RecordCode code, Outcome outcome) const {
    code.Post({{"parama", level},
               {"paramb", levelSmall},
               {"paramc", std::to_string(static_cast<int>(outcome))},
               {"paramd", rewardType},
               {"parame", VarnelAnalysis::LevelIdOr(level)}});
}

void AdOccasion::PostPlayback(RecordCode code) const {
    code.Post({{"parama", level}, {"paramb", levelSmall}, {"paramc", "1"}, {"paramd", rewardType}});
}

void AdOccasion::TrackClick(const std::string& adId, const std::string& adType) const {
    if (const auto analysis = SdkCenter::Analysis()) {
        analysis->TrackWithArgs("ad_click", {{"ad_id", adId},
                                             {"view_reason", rewardType},
                                             {"ad_type", adType},
                                             {"lv", level + "-" + levelSmall}});
    }
}

void AdOccasion::ReportRewardVideoEnd() const {
    if (const auto analysis = SdkCenter::Analysis()) {
        // The three parts travel as one text: purpose "coin" at level "3" and small level "2"
        // gives "coin|3|2".
        analysis->RewardVideoEnd(
            {{SdkConst::EVENT_REWARD_TYPE, rewardType + "|" + level + "|" + levelSmall}});
    }
}
