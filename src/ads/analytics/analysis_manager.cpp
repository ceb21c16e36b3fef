/*
 * Holds the parts of the event fan-out that need more than a plain loop: two calls that pick out
 * the `VarnelAnalysis` back-ends by type, and the level events, whose text is converted before it
 * is handed on.
 */
#include "ads/analytics/analysis_manager.h"

#include "ads/analytics/varnel_analysis.h"
#include "ads/level_text.h"
#include "engine/core/reflection.h"

void AnalysisManager::Describe(engine::TypeBuilder<AnalysisManager>& type) {
    type.Base<Component>().Field("analysesList", &AnalysisManager::analysesList);
}

void AnalysisManager::RecordToVarnel(Text className, EnumSameClassType kind, const AnalysisArgs& args) {
    for (const engine::Ref<BaseAnalysis>& backEnd : analysesList) {
        if (backEnd.As<VarnelAnalysis>()) backEnd->RecordToVarnel(className, kind, args);
    }
}

LevelRandomType AnalysisManager::ToggleLevelRandom(bool toggle) {
    // Random is the answer when the list has no such back-end. With several, the last one in the
    // list decides.
    LevelRandomType result = LevelRandomType::kRandom;
    for (const engine::Ref<BaseAnalysis>& backEnd : analysesList) {
        const auto varnel = backEnd.As<VarnelAnalysis>();
        if (!varnel) continue;
        if (toggle) {
            result = varnel->IsRandomLevel;
        } else {
            varnel->IsRandomLevel = LevelRandomType::kNormal;
        }
    }
    return result;
}

void AnalysisManager::LevelToAll(void (BaseAnalysis::*event)(Text), Text level) {
    // When `JoinedLevel` gives no text, no back-end hears of the event.
    if (const std::optional<std::string> joined = JoinedLevel(level)) ToAll(event, *joined);
}
