/*
 * Turns three script steps into a class name, a start or end kind and a short list of arguments,
 * and hands them to the hub's analytics manager. The presence of "parama" alone decides whether a
 * step counts as ended.
 */
#include "ads/analytics/analyze_mgr.h"

#include "ads/analytics/analysis_manager.h"
#include "ads/sdk_center.h"

namespace {

using Keys = std::initializer_list<const char*>;

bool HasEnded(const AnalysisArgs& args) {
    return args.Find("parama") != nullptr;
}

// Copies only the listed keys, in the list's order, and skips those that are absent. Without an
// analytics manager nothing is recorded.
void Record(const std::string& className, EnumSameClassType kind, const AnalysisArgs& args, Keys keys) {
    AnalysisArgs kept;
    for (const char* key : keys) {
        if (const engine::Value* value = args.Find(key)) kept.Add(key, *value);
    }
    if (const auto analysis = SdkCenter::Analysis()) analysis->RecordToVarnel(className, kind, kept);
}

// A start goes out as kOne with no arguments at all, even if "paramb" is there; an end goes out as
// kTwo.
void RecordStep(const std::string& className, const AnalysisArgs& args, Keys keysOfEnd) {
    if (!HasEnded(args)) return Record(className, EnumSameClassType::kOne, args, {});
    Record(className, EnumSameClassType::kTwo, args, keysOfEnd);
}

}  // namespace

void AnalyzeMgr::EnterGameCommand(const AnalysisArgs& args) {
    if (HasEnded(args)) Record("EnterGameCommand", EnumSameClassType::kOne, args, {"parama"});
}

void AnalyzeMgr::UpdateBaseMediator(const AnalysisArgs& args) {
    RecordStep("UpdateBaseMediator", args, {"parama"});
}

void AnalyzeMgr::VersionUpdateProxy(const AnalysisArgs& args) {
    RecordStep("VersionUpdateProxy", args, {"parama", "paramb"});
}
