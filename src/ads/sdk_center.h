#pragma once

#include <string>

#include "framework/core/singleton.h"

class AdManager;
class AdSdk;
class AnalysisManager;

/// The hub of ads and analytics, placed in the scene "init". Either manager may be missing, and so may the
/// hub.
class SdkCenter : public Zol::SingletonComponentNoDestroy<SdkCenter> {
public:
    static void Describe(engine::TypeBuilder<SdkCenter>& type);

    static bool Alive() { return static_cast<bool>(Instance()); }
    // These are empty when anything on the way to them is missing.
    static engine::Ref<AnalysisManager> Analysis();
    static engine::Ref<AdSdk> AdBackEnd();

    void Init() override;
    void StartInitSdk(const engine::Value& /*data*/) {}
    // Empty, as no SDK is connected that would know better than the system.
    std::string GetCurLanguage() const { return {}; }
    std::string GetCurCountry() const { return {}; }

    engine::Ref<AnalysisManager> analysisMgr;
    engine::Ref<AdManager> adMgr;
};
