/*
 * Starts the analytics manager before the ad manager, and gives static access to both branches.
 */
#include "ads/sdk_center.h"

#include "ads/ad/ad_manager.h"
#include "ads/analytics/analysis_manager.h"
#include "engine/core/reflection.h"

void SdkCenter::Describe(engine::TypeBuilder<SdkCenter>& type) {
    type.Base<Component>().Field("analysisMgr", &SdkCenter::analysisMgr).Field("adMgr", &SdkCenter::adMgr);
}

engine::Ref<AnalysisManager> SdkCenter::Analysis() {
    return Alive() ? Instance()->analysisMgr : nullptr;
}

// Checks the hub and then the manager before going on, so callers need to test only the result.
engine::Ref<AdSdk> SdkCenter::AdBackEnd() {
    return Alive() && Instance()->adMgr ? Instance()->adMgr->adSdk : nullptr;
}

void SdkCenter::Init() {
    if (analysisMgr) analysisMgr->Init();
    if (adMgr) adMgr->Init();
}
