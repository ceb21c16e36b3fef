#pragma once

#include <vector>

#include "ads/analytics/base_analysis.h"

/// Hands each event to every analytics back-end of its list, in order.
class AnalysisManager : public engine::Component {
public:
    using Text = const std::string&;

    static void Describe(engine::TypeBuilder<AnalysisManager>& type);

    void Init() { ToAll(&BaseAnalysis::Init); }
    void TrackEvt(Text evt) { ToAll(&BaseAnalysis::Track, evt); }
    void TrackWithArgs(Text evt, const AnalysisArgs& args) { ToAll(&BaseAnalysis::TrackWithArgs, evt, args); }
    void RewardVideoEnd(const AnalysisArgs& args) { ToAll(&BaseAnalysis::RewardVideoEnd, args); }
    void TkUser(Text /*method*/, const AnalysisArgs& /*args*/) {}

    // A level text is passed on as `JoinedLevel` makes it, or not at all.
    void LevelStart(Text level) { LevelToAll(&BaseAnalysis::LevelStart, level); }
    void LevelComplete(Text level) { LevelToAll(&BaseAnalysis::LevelComplete, level); }
    void LevelFailed(Text level) { LevelToAll(&BaseAnalysis::LevelFailed, level); }
    void LevelStart(int level) { ToAll(&BaseAnalysis::LevelStart, std::to_string(level)); }
    void LevelComplete(int level) { ToAll(&BaseAnalysis::LevelComplete, std::to_string(level)); }
    void LevelFailed(int level) { ToAll(&BaseAnalysis::LevelFailed, std::to_string(level)); }

    void PaypalHomepage() { ToAll(&BaseAnalysis::PaypalHomepage); }
    void PaypalImpression() { ToAll(&BaseAnalysis::PaypalImpression); }
    void PaypalPayPalClick() { ToAll(&BaseAnalysis::PaypalPayPalClick); }
    void PaypalRewardSuccess() { ToAll(&BaseAnalysis::PaypalRewardSuccess); }
    void PaypalImpressionFree() { ToAll(&BaseAnalysis::PaypalImpressionFree); }
    void PaypalPayPalClickFree() { ToAll(&BaseAnalysis::PaypalPayPalClickFree); }
    void PaypalRewardSuccessFree() { ToAll(&BaseAnalysis::PaypalRewardSuccessFree); }

    // These two reach only the back-ends of the studio's server.
    void RecordToVarnel(Text className, EnumSameClassType kind, const AnalysisArgs& args);
    /// With `toggle` it answers their setting. Without, it sets that to normal and answers random.
    LevelRandomType ToggleLevelRandom(bool toggle);

    std::vector<engine::Ref<BaseAnalysis>> analysesList;

private:
    void ToAll(auto event, const auto&... arguments) {
        for (const engine::Ref<BaseAnalysis>& backEnd : analysesList) {
            if (backEnd) ((*backEnd).*event)(arguments...);
        }
    }

    void LevelToAll(void (BaseAnalysis::*event)(Text), Text level);
};
