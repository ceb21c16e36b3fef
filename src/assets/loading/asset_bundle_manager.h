#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/loading/asset.h"
#include "engine/motion/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

/// The caches of `AssetBundleManager`, by the two texts of a key.
class BaseAsssetBundleManager : public engine::Component {
public:
    /// The names of handles are compared in lower case, those of objects as they are. Adding none does
    /// nothing.
    static void AddAsset(const std::string& rawPath, const std::string& assetName, const AssetHandle& asset);
    static AssetHandle GetAsset(const std::string& bundleName, const std::string& assetName);
    static void AddTexture(const std::string& rawPath, const std::string& assetName,
                           const engine::Shared<engine::Resource>& asset);
    static engine::Shared<engine::Resource> GetTexture(const std::string& bundleName,
                                                       const std::string& assetName);

    template <class T>
    static engine::Shared<T> GetTexture(const std::string& bundleName, const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(GetTexture(bundleName, assetName));
    }

protected:
    template <class T>
    using Cache = std::map<std::string, std::map<std::string, T>>;

    static inline Cache<AssetHandle> s_loadedAssets;
    static inline Cache<engine::Shared<engine::Resource>> s_loadedTexture;
};

/// The game's loader. A resource is named by a key of two texts, in any letter case: `rawPath`, the bundle,
/// and `realName`, the file's name without its suffixes. Whoever gets a handle gives it back with `Release`,
/// or leaves that to `AutoReleaseOnDestroy`. A failure is logged and answers nothing. Main thread only.
class AssetBundleManager : public BaseAsssetBundleManager {
public:
    using KeyCallback = std::function<void(const std::string& rawPath, const std::string& realName)>;
    /// From a key's text to its asset paths, one for each language.
    using BuildInfos = std::map<std::string, std::vector<std::string>>;
    using Resources = std::vector<engine::Shared<engine::Resource>>;

    /// What is shown in place of a sprite that is missing: its group, "/", its name.
    static constexpr std::string_view NULL_SPRITE = "res_uicommon/btn_com_1009";

    static engine::Ref<AssetBundleManager> Instance() { return s_instance; }

    /// Reads the key map and the manifests, and throws when one is missing or damaged.
    static bool Initialize();
    /// Lets go of the loaded content and initialises again, a frame later.
    static void ResetManifestAsset(std::function<void()> finish);

    /// The asset path in the current language; empty for an unknown key.
    static std::string GetResPath(const std::string& rawPath, const std::string& realName);
    static void ClearResPathCache() { s_resPathCache.clear(); }
    static const BuildInfos& GetBuildInfosDic() { return s_buildInfos; }

    template <class T>
    static AssetHandle LoadResource(const std::string& rawPath, const std::string& realName) {
        return LoadResource(rawPath, realName, AssetType::Of<T>());
    }
    static AssetHandle LoadResource(const std::string& rawPath, const std::string& realName, AssetType type);

    /// `callback` is called only on success; the handle is then to be had from `GetAsset`.
    template <class T>
    static void LoadResourceAsync(const std::string& rawPath, const std::string& realName,
                                  KeyCallback callback) {
        LoadResourceAsync(rawPath, realName, AssetType::Of<T>(), std::move(callback));
    }
    static void LoadResourceAsync(const std::string& rawPath, const std::string& realName, AssetType type,
                                  KeyCallback callback);
    /// Loads one key after the other and takes each out of the map. One that fails stops the queue.
    static void LoadResourcesQAsync(const std::shared_ptr<std::map<std::string, std::string>>& needLoadDic,
                                    const KeyCallback& progressCallback);

    /// Every `T` of the resource's bundle. They stay loaded until the object of `bindSpriteObj` is destroyed;
    /// without one, the reference on the handle of `GetAsset` is the caller's.
    template <class T>
    static std::vector<engine::Shared<T>> LoadAllResource(const std::string& rawPath,
                                                          const std::string& realName,
                                                          const engine::Ref<Component>& bindSpriteObj) {
        std::vector<engine::Shared<T>> typed;
        for (const auto& resource : LoadAllResource(rawPath, realName, AssetType::Of<T>(), bindSpriteObj)) {
            if (auto one = std::dynamic_pointer_cast<T>(resource)) typed.push_back(std::move(one));
        }
        return typed;
    }

    /// The sprite, or else `NULL_SPRITE`. Its group stays loaded until the object of `bindSpriteObj` is
    /// destroyed.
    static engine::Shared<engine::Sprite> LoadSprite(const engine::Ref<Component>& bindSpriteObj,
                                                     const std::string& bundleName,
                                                     const std::string& spriteName);
    static engine::Shared<engine::Resource> GetSpriteObj(const engine::Ref<Component>& bindSpriteObj,
                                                         const std::string& bundleName,
                                                         const std::string& spriteName);

    /// Begins to load the bundle of a scene.
    static AssetHandle LoadLevelAsync(const std::string& rawPath, const std::string& realName,
                                      bool isAdditive);
    /// Loads the bundle and begins to switch to the scene, which may still be loading when `callback` is
    /// called.
    static void LoadScenesAsync(const std::string& bundleName, const std::string& realName, bool isAdd,
                                std::function<void()> callback);
    /// Gives back one reference on the bundle of every scene, ahead of a switch.
    static void StartUnload(const std::function<void()>& isFinish,
                            const std::function<void(int cur, int total)>& progress, bool force);

    /// Releases `asset` shortly after `go` is destroyed.
    static void AutoReleaseOnDestroy(const engine::Ref<engine::SceneObject>& go, const AssetHandle& asset);

private:
    static Resources LoadAllResource(const std::string& rawPath, const std::string& realName, AssetType type,
                                     const engine::Ref<Component>& bindSpriteObj);
    static void ForgetWhenUnloaded(Asset& asset, const std::string& rawPath, const std::string& realName);
    static void ClearCaches();
    static engine::Routine CompleteResourceAsync(AssetHandle asset, std::string rawPath, std::string realName,
                                                 KeyCallback callback);
    static engine::Routine SwitchScene(std::string bundleName, std::string realName,
                                       std::function<void()> callback);
    static engine::Routine ReInit(std::function<void()> finish);

    void WhenAwake() override { s_instance = this; }
    void WhenDestroyed() override { ClearCaches(); }

protected:
    // Shared by the whole run, which a class built on it may reach.
    static inline engine::Ref<AssetBundleManager> s_instance;
    static inline BuildInfos s_buildInfos;
    static inline std::map<std::string, std::string> s_resPathCache;
};
