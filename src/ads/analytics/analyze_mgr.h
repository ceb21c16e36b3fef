#pragma once

#include "ads/analytics/base_analysis.h"

/// Records the steps of the scripts' start-up. A step has ended when its arguments hold "parama".
class AnalyzeMgr {
public:
    /// Only its end is recorded.
    static void EnterGameCommand(const AnalysisArgs& args);
    static void UpdateBaseMediator(const AnalysisArgs& args);
    /// Its end also carries "paramb".
    static void VersionUpdateProxy(const AnalysisArgs& args);
};
