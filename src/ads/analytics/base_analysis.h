#pragma once

#include <string>

#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "framework/data/ordered_map.h"

using AnalysisArgs = OrderedMap<engine::Value>;

/// The step of a script class that is recorded.
enum class EnumSameClassType { kOne = 1, kTwo, kThree };
enum class LevelRandomType { kNormal, kRandom };

/// Base of the analytics back-ends. Each overrides the events that its service takes.
class BaseAnalysis : public engine::Component {
public:
    using Text = const std::string&;

    static void Describe(engine::TypeBuilder<BaseAnalysis>& type);

    virtual void Init() {}
    virtual void Track(Text /*evt*/) {}
    virtual void TrackWithArgs(Text /*evt*/, const AnalysisArgs& /*args*/) {}
    virtual void LevelStart(Text /*level*/) {}
    virtual void LevelComplete(Text /*level*/) {}
    virtual void LevelFailed(Text /*level*/) {}
    virtual void RewardVideoEnd(const AnalysisArgs& /*args*/) {}
    virtual void TkUser(Text /*method*/, const AnalysisArgs& /*args*/) {}
    virtual void RecordToVarnel(Text /*className*/, EnumSameClassType /*kind*/,
                                const AnalysisArgs& /*args*/) {}
    virtual void PaypalHomepage() {}
    virtual void PaypalImpression() {}
    virtual void PaypalPayPalClick() {}
    virtual void PaypalRewardSuccess() {}
    virtual void PaypalImpressionFree() {}
    virtual void PaypalPayPalClickFree() {}
    virtual void PaypalRewardSuccessFree() {}

    bool toggle = true;

protected:
    BaseAnalysis() = default;
};
