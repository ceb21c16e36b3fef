#pragma once

#include <string>

#include "ads/analytics/record_codes.h"

/// The level and the purpose that an ad is asked for, as its records tell them.
struct AdOccasion {
    enum class Outcome { kShown = 1, kNotReady = 2 };

    void PostOutcome(RecordCode code, Outcome outcome) const;
    /// The start or the end of a rewarded ad.
    void PostPlayback(RecordCode code) const;
    void TrackClick(const std::string& adId, const std::string& adType) const;
    void ReportRewardVideoEnd() const;

    std::string level;
    std::string levelSmall;
    std::string rewardType;
};
