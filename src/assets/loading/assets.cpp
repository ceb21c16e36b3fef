/*
 * Hands out one shared handle for each asset path and drops it when nobody needs it.
 * Initialisation has to come first: it reads the platform's bundle manifest through Bundles and
 * then the asset manifest, which turns paths into bundle and asset names. The load functions build
 * a fresh handle of the right kind and pass it to Acquire, which prefers one already registered.
 * From then on the component's frame update polls the handles, unloads the idle ones and lets
 * Bundles do the same.
 */
#include "assets/loading/assets.h"

#include "assets/loading/asset_kinds.h"
#include "assets/loading/bundles.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/scene/scene_manager.h"
#include "framework/data/path_helper.h"

using engine::Console;

namespace {

template <class Sync, class Async>
AssetHandle Create(const std::string& path, AssetType type, bool async) {
    return async ? std::make_shared<Async>(path, type) : std::make_shared<Sync>(path, type);
}

}  // namespace

bool Assets::Initialize() {
    CreateInstance();
    InitializeBundle();
    return true;
}

void Assets::InitializeAsync(std::function<void()> onComplete) {
    CreateInstance();
    // The callback is moved into the closure because the routine goes on after this call has
    // returned. The asset manifest is read before the callback runs, so the callback can already
    // load by path.
    const auto finish = [onComplete = std::move(onComplete)](Bundle& bundle) {
        ReadAssetManifest(bundle);
        if (onComplete) onComplete();
    };
    engine::StartRoutine(*instance, Bundles::InitializeAsync(FindPlatformBundle(), finish));
}

void Assets::CreateInstance() {
    // Repeated initialisation reuses the component, and with it the one subscription to scene
    // unloading.
    if (instance) return;
    engine::SceneObject& object = engine::SceneObject::Create("Assets");
    object.KeepAcrossScenes();
    instance = object.AddComponent<Assets>();
}

void Assets::InitializeBundle() {
    // Bundles answers a registered name from its registry, so the old entries must go before new
    // files can be read. Asset handles that still hold an old bundle then count as stale, and
    // Acquire refreshes them on the next request.
    Bundles::ClearCahe();
    if (!Bundles::Initialize(FindPlatformBundle()))
        throw engine::FileNotFoundError("bundle manifest not exist.");
    const BundleHandle bundle = Bundles::Load("manifest.ry");
    if (!bundle || !bundle->error().empty()) throw engine::FileNotFoundError("assets manifest not exist.");
    ReadAssetManifest(*bundle);
}

std::string Assets::FindPlatformBundle() {
    const std::string platform = Utility::GetPlatformName();
    std::string path = PathHelper::FullPathForFileName(platform).FullPath;
    // An empty path is only logged here. The failure surfaces later, when no manifest can be read
    // from the platform's bundle.
    if (path.empty()) Console::Info("Could not load " + platform);
    Console::Warning("#########InitBundle: " + path);
    return path;
}

void Assets::ReadAssetManifest(Bundle& bundle) {
    const auto text = std::dynamic_pointer_cast<engine::TextAsset>(bundle.LoadAsset("Manifest.txt"));
    if (!text) return;
    manifest.Load(text->Text());
    // Gives back the reference that the load of this bundle took, so that Bundles::Update can drop
    // it once the text has been read.
    bundle.Release();
}

AssetHandle Assets::Load(const std::string& path, AssetType type) {
    return Acquire(CreateAssetRuntime(path, type, false), &Asset::Load);
}

AssetHandle Assets::LoadAsync(const std::string& path, AssetType type) {
    return Acquire(CreateAssetRuntime(path, type, true), &Asset::Load);
}

AssetHandle Assets::LoadAll(const std::string& path, AssetType type) {
    return Acquire(CreateAllAssetRuntime(path, type), &Asset::LoadAll);
}

AssetHandle Assets::LoadSceneAsync(const std::string& path) {
    return Acquire(CreateScenesAssetRuntime(path, AssetType::Of<engine::SceneFile>(), true), &Asset::Load);
}

// Looks the path up among the live handles and adds one reference to the result. When the path is
// known, the fresh handle is discarded without ever being loaded, so the kind and type of the
// first request win.
AssetHandle Assets::Acquire(const AssetHandle& fresh, void (Asset::*load)()) {
    const auto known = std::ranges::find(assets, fresh->assetPath, &Asset::assetPath);
    AssetHandle handle = known == assets.end() ? fresh : *known;
    if (handle == fresh) {
        ((*handle).*load)();
        // Registered only after the load: when that throws, for instance for want of a bundle
        // manifest, no half-loaded handle stays behind under the path.
        assets.push_back(handle);
    } else if (handle->IsStale()) {
        handle->Refresh();
    }
    handle->Retain();
    return handle;
}

void Assets::Add2IgnoreList(const std::string& name) {
    // Without a bundle manifest the dependencies are unknown, and the call then ignores nothing,
    // not even the name itself.
    if (!Bundles::manifest) return;
    for (const std::string& dependency : Bundles::manifest->AllDependencies(name))
        s_ignoreList.insert(dependency);
    s_ignoreList.insert(name);
}

AssetHandle Assets::CreateAssetRuntime(const std::string& path, AssetType type, bool async) {
    return Create<BundleAsset, BundleAssetAsync>(path, type, async);
}

AssetHandle Assets::CreateAllAssetRuntime(const std::string& path, AssetType type) {
    return std::make_shared<BundleAllAsset>(path, type);
}

AssetHandle Assets::CreateScenesAssetRuntime(const std::string& path, AssetType type, bool async) {
    return Create<SceneAsset, SceneAssetAsync>(path, type, async);
}

AssetHandle Assets::CreateResourcesAssetRuntime(const std::string& path, AssetType type, bool async) {
    return Create<ResourcesAsset, ResourcesAssetAsync>(path, type, async);
}

void Assets::WhenStarted() {
    engine::SceneManager::Current().sceneUnloaded.Add({this, &Assets::OnSceneUnloaded});
}

void Assets::EveryFrame() {
    // A listener may load more while this walks.
    for (size_t i = 0; i < assets.size();) {
        // A copy, not a reference: the vector may grow during Update, and the handle has to
        // outlive its erasure below.
        const AssetHandle handle = assets[i];
        if (handle->Update() || handle->references > 0 || IsIgnoreRes(handle->assetPath)) {
            ++i;
            continue;
        }
        Console::Info("卸载包 " + handle->assetPath);
        // The next handle slides into this place, so the index stays as it is. Erasing before
        // Unload keeps a lookup from finding a handle that is being unloaded.
        assets.erase(assets.begin() + static_cast<ptrdiff_t>(i));
        handle->Unload();
    }
    // Runs after the walk, so that references given up by the handles above already count in this
    // frame.
    Bundles::Update();
}

void Assets::WhenDestroyed() {
    engine::SceneManager::Current().sceneUnloaded.Remove({this, &Assets::OnSceneUnloaded});
    // The registry ends with its world, while the resources' drawing context is still there.
    for (const AssetHandle& handle : std::exchange(assets, {})) handle->Unload();
    // Comes after the handles, which give back their bundle references first. With the manifest
    // gone as well, later bundle loads answer null.
    Bundles::ClearCahe();
    Bundles::manifest.reset();
}

void Assets::OnSceneUnloaded(const std::string& /*name*/) {
    engine::StartRoutine(*this, UnloadUnusedAssets());
}

engine::Routine Assets::UnloadUnusedAssets() {
    // Puts the sweep on a later frame than the unload event that asked for it.
    co_await engine::Wait::NextFrame();
    engine::AssetBundle::UnloadUnusedAssets();
}
