#include "app/game_startup_steps.h"

#include "ads/sdk_center.h"
#include "assets/loading/asset_bundle_manager.h"
#include "assets/loading/loading_manager.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/sound/sound_mgr.h"

std::string GameStartupSteps::SdkLanguage() {
    return SdkCenter::Alive() ? SdkCenter::Instance()->GetCurLanguage() : "";
}

void GameStartupSteps::AddAssetManagers(engine::SceneObject& holder) {
    holder.AddComponent<AssetBundleManager>();
}

void GameStartupSteps::InitializeAssets() {
    AssetBundleManager::Initialize();
}

void GameStartupSteps::ResetManifestAsset(std::function<void()> finish) {
    AssetBundleManager::ResetManifestAsset(std::move(finish));
}

void GameStartupSteps::EnterScripts() {
    m_hasStarted = true;
    if (!m_runScripts) return;
    const auto beginWaves = [](const std::string& /*scene*/) { EnemyTeleporter::Instance()->Begin(); };
    LoadingManager::Instance()->LoadSceneByName("Level", "level", {}, beginWaves, false, {});
}

void GameStartupSteps::ReloadScripts() {}

void GameStartupSteps::ResetSound() {
    SoundMgr::Instance()->Reset();
}
