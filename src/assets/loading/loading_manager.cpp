/*
 * Switches scenes or adds them, as routines that spread the work over frames. A request with a
 * bundle first gets that bundle and waits for it; one without goes straight to the scene load. The
 * scene is prepared with its activation held back and activated when it is ready, after which the
 * completion callback runs. Only a switch turns off the game camera, unloads old content and works
 * with the progress fields; an added scene reports its progress directly.
 */
#include "assets/loading/loading_manager.h"

#include "assets/loading/asset_bundle_manager.h"
#include "assets/loading/assets.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/log.h"

using engine::LoadMode;
using engine::Routine;
using engine::SceneLoad;
using engine::Wait;

namespace {

// The cast cuts off the fraction: with a FULL_PROG of 100, a progress of 0.456 gives 45.
int PercentOf(const SceneLoad& load) {
    return static_cast<int>(load.Progress() * LoadingManager::FULL_PROG);
}

// The routines wait for this while activation is held back. IsDone is awaited only in Activate,
// after the gate has been opened.
bool IsReady(const SceneLoad& load) {
    return load.Progress() >= SceneLoad::kReadyProgress;
}

// Null when there is no such scene, which is logged here; callers have to test for it before they
// wait.
AssetHandle LoadBundleOf(const std::string& bundle, const std::string& scene, LoadMode mode) {
    AssetHandle asset = AssetBundleManager::LoadLevelAsync(bundle, scene, mode == LoadMode::Additive);
    if (!asset) Log::Error("no find scene:" + scene);
    return asset;
}

/// A content reload during the wait takes the bundle away, and the scene then comes from the new content.
Routine AwaitBundle(AssetHandle asset) {
    // Copied up front, because the handle's own path may be empty by the time it is needed to load
    // the scene again.
    const std::string path = asset->assetPath;
    while (!asset->isDone()) {
        co_await Wait::NextFrame();
        if (asset->assetPath.empty()) asset = Assets::LoadSceneAsync(path);
        // Refresh loads synchronously, so a stale handle is made good within this frame and the
        // loop goes on with it.
        if (asset->IsStale()) asset->Refresh();
    }
}

/// Null for a scene that the engine refuses, as it tells on the console.
std::shared_ptr<SceneLoad> PrepareBehindGate(const std::string& scene, LoadMode mode) {
    std::shared_ptr<SceneLoad> load = engine::SceneManager::Current().LoadAsync(scene, mode);
    // Has to happen before the caller first yields, so that the scene cannot appear while progress
    // is still being shown.
    if (load) load->SetAllowActivation(false);
    return load;
}

// Takes its arguments by value, so the coroutine owns them across its waits. The callback runs
// only once the scene is fully in.
Routine Activate(std::shared_ptr<SceneLoad> load, std::string scene, LoadingManager::SceneCallback complete) {
    load->SetAllowActivation(true);
    while (!load->IsDone()) co_await Wait::NextFrame();
    if (complete) complete(scene);
}

}  // namespace

void CameraGroup::Describe(engine::TypeBuilder<CameraGroup>& type) {
    type.Field("gameCamera", &CameraGroup::gameCamera);
}

engine::Ref<ScenesRef> ScenesRef::Instance() {
    static engine::Ref<ScenesRef> instance;
    // Made on first use, and again whenever the stored reference tests empty.
    if (!instance) instance = engine::SceneObject::Create("ScenesRef").AddComponent<ScenesRef>();
    return instance;
}

void LoadingManager::LoadSceneByName(const std::string& abname, const std::string& name,
                                     ProgressCallback update, SceneCallback complete, SceneCallback fail) {
    // Switch takes the Request by value, so the callbacks moved into it live as long as the
    // routine does.
    m_switch = engine::StartRoutine(
        *this, Switch({abname, name, std::move(update), std::move(complete), std::move(fail)}));
}

void LoadingManager::LoadSceneByName(const std::string& abname, const std::string& name,
                                     ProgressCallback update, SceneCallback complete, bool isFixed,
                                     SceneCallback fail) {
    // Both counters start again from zero, so ShowProgress climbs the whole way for this switch.
    m_displayProgress = m_destProgress = 0;
    // A fixed scene has no bundle. Leaving it empty makes Switch skip the bundle load, and abname
    // is then unused.
    const auto bundle = isFixed ? std::nullopt : std::optional(abname);
    m_switch = engine::StartRoutine(
        *this, Switch({bundle, name, std::move(update), std::move(complete), std::move(fail)}));
}

void LoadingManager::LoadSceneAddtive(const std::string& bundleName, const std::string& assetName,
                                      ProgressCallback update, SceneCallback complete) {
    engine::StartRoutine(*this, Add({bundleName, assetName, std::move(update), std::move(complete)}));
}

void LoadingManager::LoadFixedSceneAddtive(const std::string& name, ProgressCallback update,
                                           SceneCallback complete) {
    engine::StartRoutine(*this, Add({std::nullopt, name, std::move(update), std::move(complete)}));
}

void LoadingManager::UnloadSceneByName(const std::string& assetName) {
    engine::SceneManager::Current().UnloadAsync(assetName);
}

void LoadingManager::SetProgress(int percent) {
    m_destProgress = percent;
    if (m_updateProgress) m_updateProgress(static_cast<float>(percent));
}

// Runs in a strict order: camera off, one frame's pause, unloading of old content, bundle, scene
// load behind the gate, progress, activation. The pause lets a frame pass with the camera disabled
// before anything is unloaded.
Routine LoadingManager::Switch(Request request) {
    const engine::Ref<CameraGroup> cameras = CameraGroup::Instance();
    if (cameras && cameras->gameCamera) cameras->gameCamera->SetEnabled(false);
    co_await Wait::NextFrame();

    // Set before StartUnload, whose progress callback reports through SetProgress and so through
    // this member.
    m_updateProgress = request.update;
    AssetBundleManager::StartUnload(
        {}, [this](int cur, int total) { SetProgress(cur / total * UNLOAD_PROG); }, false);
    if (request.bundle) {
        const AssetHandle asset = LoadBundleOf(*request.bundle, request.scene, LoadMode::Single);
        // The fail callback belongs to this case, a scene for which no bundle handle could be had.
        if (!asset) {
            if (request.fail) request.fail(request.scene);
            co_return;
        }
        co_await AwaitBundle(asset);
        SetProgress(UNLOAD_PROG + LOADING_SCENES_PROG);
    }
    const std::shared_ptr<SceneLoad> load = PrepareBehindGate(request.scene, LoadMode::Single);
    // A scene that the engine refuses ends the routine here, before any gate is touched; the
    // console has the reason.
    if (!load) co_return;
    co_await ShowProgress(load, request.update);
    co_await Activate(load, request.scene, request.complete);
}

// While the scene loads, the displayed value follows the real one by at most one step a frame. The
// second loop then walks the rest and reports each step: with a gap of 5, a full value of 100 and
// 60 reached so far, update gets 65, 70 and so on up to 100 over eight frames.
Routine LoadingManager::ShowProgress(std::shared_ptr<SceneLoad> load, ProgressCallback update) {
    while (!IsReady(*load)) {
        m_destProgress = PercentOf(*load);
        if (m_displayProgress < m_destProgress) m_displayProgress += ADD_PROG_GAP;
        co_await Wait::NextFrame();
    }
    m_destProgress = FULL_PROG;
    while (m_displayProgress < m_destProgress) {
        m_displayProgress += ADD_PROG_GAP;
        if (update) update(static_cast<float>(m_displayProgress));
        co_await Wait::NextFrame();
    }
}

// Uses none of the manager's progress fields and leaves the camera alone, so it does not disturb
// the figures of a switch that runs beside it.
Routine LoadingManager::Add(Request request) {
    if (request.bundle) {
        const AssetHandle asset = LoadBundleOf(*request.bundle, request.scene, LoadMode::Additive);
        if (!asset) co_return;
        co_await AwaitBundle(asset);
    }
    const std::shared_ptr<SceneLoad> load = PrepareBehindGate(request.scene, LoadMode::Additive);
    if (!load) co_return;
    // Reports the real progress once a frame, without smoothing. A scene that is ready at the
    // first test is activated without any report.
    while (!IsReady(*load)) {
        if (request.update) request.update(static_cast<float>(PercentOf(*load)));
        co_await Wait::NextFrame();
    }
    co_await Activate(load, request.scene, request.complete);
}
