#pragma once

#include "ads/analytics/base_analysis.h"

/// The back-end that reports levels to the `PublisherSdk` as missions. `toggle` silences only what it tracks.
class PublisherAnalysis : public BaseAnalysis {
public:
    void Init() override;
    void Track(Text evt) override;
    void TrackWithArgs(Text evt, const AnalysisArgs& args) override;
    void LevelStart(Text level) override;
    void LevelComplete(Text level) override;
    void LevelFailed(Text level) override;
    void RewardVideoEnd(const AnalysisArgs& args) override;
};
