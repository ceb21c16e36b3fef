/*
 * Carries out the start-up chain's requests by passing them to the asset, sound, SDK and script
 * services. `EnterScripts` also records how far the chain has come, in two flags that `GameRunner`
 * checks around each frame.
 */
#include "app/game_startup_steps.h"

#include "ads/sdk_center.h"
#include "assets/loading/asset_bundle_manager.h"
#include "assets/update/download_manager.h"
#include "bindings/game_api.h"
#include "gameplay/sound/sound_mgr.h"
#include "scripthost/hotfix_manager.h"

GameStartupSteps::GameStartupSteps(bool runScripts) : m_runScripts(runScripts) {
    HotfixManager::Instance().SetApi(GameApi());
}

// In a `GameRunner` this runs after the world has been destroyed, because the world is declared
// after the steps.
GameStartupSteps::~GameStartupSteps() {
    HotfixManager::Instance().Reload();
}

std::string GameStartupSteps::SdkLanguage() {
    return SdkCenter::Alive() ? SdkCenter::Instance()->GetCurLanguage() : "";
}

void GameStartupSteps::AddAssetManagers(engine::SceneObject& holder) {
    // The release in the first scene has added it already, unless that scene has none.
    holder.GetOrAddComponent<DownloadManager>();
    holder.AddComponent<AssetBundleManager>();
}

void GameStartupSteps::InitializeAssets() {
    AssetBundleManager::Initialize();
    // The sound manager wakes with the scene "init", before anything can be loaded.
    ResetSound();
}

void GameStartupSteps::ResetManifestAsset(std::function<void()> finish) {
    AssetBundleManager::ResetManifestAsset(std::move(finish));
}

void GameStartupSteps::EnterScripts() {
    // Set before the early return, so a run without scripts counts as started too.
    m_hasStarted = true;
    if (!m_runScripts) return;
    HotfixManager& scripts = HotfixManager::Instance();
    scripts.Initialize();
    scripts.Load("Patch", "Hotfix");
    // `GameRunner::Step` throws on this flag once the world's step is over.
    m_lacksScripts = !scripts.GetApp()->HasAssembly();
    scripts.InvokeStatic("Game.GameStart", "GameInit");
}

void GameStartupSteps::ReloadScripts() {
    HotfixManager::Instance().Reload();
}

void GameStartupSteps::ResetSound() {
    SoundMgr::Instance()->Reset();
}
