#pragma once

#include <set>
#include <string>
#include <vector>

#include "assets/loading/asset.h"
#include "assets/loading/manifest.h"
#include "engine/motion/routine.h"
#include "engine/scene/component.h"

class Bundle;

/// The registry of asset handles: one for each path. Every frame its component unloads those that are done
/// and unreferenced, and then the bundles that nothing holds any more. Main thread only.
class Assets : public engine::Component {
public:
    /// Unloads every bundle and reads the manifests. Throws `FileNotFoundError` when one is missing or
    /// damaged.
    static bool Initialize();
    /// After a failure `onComplete` is never called.
    static void InitializeAsync(std::function<void()> onComplete);

    // Each answers the handle of the path, whatever its kind if there is one already, with one more
    // reference.
    static AssetHandle Load(const std::string& path, AssetType type);
    static AssetHandle LoadAsync(const std::string& path, AssetType type);
    static AssetHandle LoadAll(const std::string& path, AssetType type);
    static AssetHandle LoadScene(const std::string& path) { return LoadSceneAsync(path); }
    static AssetHandle LoadSceneAsync(const std::string& path);

    template <class T>
    static AssetHandle Load(const std::string& path) {
        return Load(path, AssetType::Of<T>());
    }

    template <class T>
    static AssetHandle LoadAsync(const std::string& path) {
        return LoadAsync(path, AssetType::Of<T>());
    }

    static void Unload(Asset& asset) { asset.Release(); }

    /// Keeps the handle of that path loaded without references. A bundle's name brings its dependencies
    /// along.
    static void Add2IgnoreList(const std::string& name);
    static void RemoveFromIgnoreList(const std::string& name) { s_ignoreList.erase(name); }
    static void RemoveAllIgnore() { s_ignoreList.clear(); }
    static bool IsIgnoreRes(const std::string& name) { return s_ignoreList.contains(name); }

    static AssetHandle CreateAssetRuntime(const std::string& path, AssetType type, bool async);
    static AssetHandle CreateAllAssetRuntime(const std::string& path, AssetType type);
    static AssetHandle CreateScenesAssetRuntime(const std::string& path, AssetType type, bool async);
    static AssetHandle CreateResourcesAssetRuntime(const std::string& path, AssetType type, bool async);

    static const std::vector<std::string>& allAssetNames() { return manifest.allAssets; }
    static const std::vector<std::string>& allBundleNames() { return manifest.allBundles; }
    static std::string GetBundleName(const std::string& path) { return manifest.GetBundleName(path); }
    static std::string GetAssetName(const std::string& path) { return Manifest::GetAssetName(path); }

    static inline engine::Ref<Assets> instance;
    static inline Manifest manifest;
    /// Every live handle, the oldest first.
    static inline std::vector<AssetHandle> assets;

private:
    static void CreateInstance();
    static void InitializeBundle();
    static std::string FindPlatformBundle();
    static void ReadAssetManifest(Bundle& bundle);
    static AssetHandle Acquire(const AssetHandle& fresh, void (Asset::*load)());
    static engine::Routine UnloadUnusedAssets();

    void WhenStarted() override;
    void EveryFrame() override;
    void WhenDestroyed() override;
    void OnSceneUnloaded(const std::string& name);

    static inline std::set<std::string> s_ignoreList;
};
