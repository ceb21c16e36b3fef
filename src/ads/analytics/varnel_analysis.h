#pragma once

#include <algorithm>

#include "ads/ad/ad_units.h"
#include "ads/analytics/base_analysis.h"

/// The back-end of the studio's own server, and the scripts' way to record play and to ask for ads. The
/// static operations also work without a hub: their records are posted, and a request for an ad goes on
/// without one.
class VarnelAnalysis : public BaseAnalysis {
public:
    static constexpr const char* MISSION_KEY = "kpo_mission_id";

    static void Describe(engine::TypeBuilder<VarnelAnalysis>& type);

    static void LoginInit();
    static void LoginClick(Text bigLv, Text smaLv);
    // These tell the other back-ends too, and throw `ArgumentError` for a level that is not a number.
    static void StartLevel(Text bigLv, Text smaLv);
    static void StartLevel(int bigLv, int smaLv);
    /// A `success` of "1" is a win.
    static void FinishLevel(Text bigLv, Text smaLv, Text success);

    // Missions are numbered through, one at a time. A second start or finish is logged and ignored.
    static void StartMission();
    /// Only `save` lets the count outlast this run.
    static void FinishMission(bool save);
    static void OnceMission();
    static void PassMission();
    static int MissionId() { return std::max(1, s_missionId); }
    static int LastMissionId() { return std::max(0, s_missionId - 1); }
    static const std::string& MissionType() { return s_missionType; }
    static void SetMissionType(Text type) { s_missionType = type; }
    static bool MissionEnabled() { return s_missionEnabled; }
    static void SetMissionEnabled(bool enabled) { s_missionEnabled = enabled; }

    /// A button that offers a rewarded ad has come into view.
    static void AdRewardIn(Text bigLv, Text smaLv, Text pageType, Text btnType);
    static void AdRewardClick(Text bigLv, Text smaLv, Text pageType, Text btnType);
    // `callback` runs once, whatever the outcome.
    static void PlayInsertAd(const AdAction& callback, Text bigLv, Text smaLv, Text pageType,
                             Text rewardType);
    static void PlayRewardAd(const AdAction& callback, Text bigLv, Text smaLv, Text pageType, Text btnType,
                             Text rewardType);

    /// What a record gives as its level's id.
    static std::string LevelIdOr(Text level);

    /// Posts the step of a script class, on a phone and while `toggle` is on.
    void RecordToVarnel(Text className, EnumSameClassType kind, const AnalysisArgs& args) override;

    /// Set by the scripts; 0 for none.
    static inline int LevelId = 0;
    LevelRandomType IsRandomLevel = LevelRandomType::kRandom;

protected:
    // Shared by every back-end of this kind, which a class built on it may reach.
    static inline bool s_isMissionStarted = false;
    static inline int s_missionId = 0;  ///< 0 until it has been loaded.
    static inline std::string s_missionType = "levels";
    static inline bool s_missionEnabled = true;
};
