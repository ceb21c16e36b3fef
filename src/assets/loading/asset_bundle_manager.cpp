/*
 * Turns a key of two texts into an asset path, loads it through `Assets` and caches the handle,
 * and for sprite groups also the objects inside. `GetResPath` needs the key map that `Initialize`
 * reads, so that has to run before any load. Each cached handle carries an unload callback that
 * takes its entry out again. Asynchronous loads, scene switches and the reset run as routines on
 * `s_instance`, so the component must be awake before they are called. The caches are static and
 * shared by all callers.
 */
#include "assets/loading/asset_bundle_manager.h"

#include <fmt/core.h>

#include "assets/loading/assets.h"
#include "assets/loading/release_asset_on_destroy.h"
#include "engine/content/package_reader.h"
#include "engine/core/console.h"
#include "engine/core/json_mapper.h"
#include "engine/render/sprite.h"
#include "framework/core/log.h"
#include "framework/data/path_helper.h"
#include "framework/data/string_helper.h"

using engine::Ref;
using engine::Resource;
using engine::Shared;
using engine::Wait;

namespace {

// Uses `find` rather than `[]`, so a miss adds no empty group. The value is returned as a copy,
// which stays valid when the cache is cleared.
template <class Cache>
auto Lookup(const Cache& cache, const std::string& group, const std::string& name) {
    using Cached = typename Cache::mapped_type::mapped_type;
    const auto names = cache.find(group);
    if (names == cache.end()) return Cached();
    const auto found = names->second.find(name);
    return found == names->second.end() ? Cached() : found->second;
}

// A lone path is taken whatever its language. Among several, the first in the current language
// wins, even after a default one has been seen; failing that, the last one in the default folder
// is taken. With neither, the answer is empty.
std::string ChooseVariant(const std::vector<std::string>& paths) {
    if (paths.size() == 1) return paths.front();
    std::string defaultFolder = I18nHelper::GetCurLangFolder(EnumI18nType::kDefault);
    // The folder's text must not be empty here, since `pop_back` needs a character to remove.
    defaultFolder.pop_back();
    std::string fallback;
    for (const std::string& path : paths) {
        if (path.find(PathHelper::GetCurLangPath()) != path.npos) return path;
        if (path.find(defaultFolder) != path.npos) fallback = path;
    }
    return fallback;
}

void LogNotLoaded(const std::string& what, const std::string& from) {
    Log::ErrorFormat("could not load res {0} from {1}", what, from);
}

}  // namespace

void BaseAsssetBundleManager::AddAsset(const std::string& rawPath, const std::string& assetName,
                                       const AssetHandle& asset) {
    // An entry under the same key is replaced. Only the name is lowered, so `GetAsset` has to be
    // given the bundle in the same spelling.
    if (asset) s_loadedAssets[rawPath][Zol::StringHelper::ToLower(assetName)] = asset;
}

AssetHandle BaseAsssetBundleManager::GetAsset(const std::string& bundleName, const std::string& assetName) {
    return Lookup(s_loadedAssets, bundleName, Zol::StringHelper::ToLower(assetName));
}

void BaseAsssetBundleManager::AddTexture(const std::string& rawPath, const std::string& assetName,
                                         const Shared<Resource>& asset) {
    if (asset) s_loadedTexture[rawPath][assetName] = asset;
}

Shared<Resource> BaseAsssetBundleManager::GetTexture(const std::string& bundleName,
                                                     const std::string& assetName) {
    return Lookup(s_loadedTexture, bundleName, assetName);
}

bool AssetBundleManager::Initialize() {
    // Emptied first, so that if reading throws, no keys of older content remain.
    s_buildInfos.clear();
    const std::string path = PathHelper::FullPathForFileName("buildInfo.json").FullPath;
    if (path.empty()) Log::Error("could not load buildInfo.json");
    const engine::Json keys = engine::Json::Parse(engine::AsText(engine::ReadContentFile(path)), path);
    s_buildInfos = engine::JsonReader(path).Read<BuildInfos>(keys);
    return Assets::Initialize();
}

void AssetBundleManager::ResetManifestAsset(std::function<void()> finish) {
    ClearCaches();
    // Handles that are still loading keep their reference. For the others this only lowers the
    // count and unloads nothing by itself.
    for (const AssetHandle& asset : Assets::assets) {
        if (asset->isDone()) asset->Release();
    }
    engine::StartRoutine(*s_instance, ReInit(std::move(finish)));
}

engine::Routine AssetBundleManager::ReInit(std::function<void()> finish) {
    co_await Wait::NextFrame();
    // What was asked for during the wait came from the old content.
    ClearCaches();
    // If this throws, `finish` is not called.
    Initialize();
    Log::QO("重新载入AB相关文件: True");
    if (finish) finish();
}

// Drops the cache's own hold on handles and objects. The reference counts do not change, so
// whoever holds a reference must still release it.
void AssetBundleManager::ClearCaches() {
    s_loadedTexture.clear();
    s_loadedAssets.clear();
    ClearResPathCache();
}

std::string AssetBundleManager::GetResPath(const std::string& rawPath, const std::string& realName) {
    // "Res_UI" and "Btn" become "res_ui@btn".
    const std::string key = Zol::StringHelper::ToLower(rawPath + "@" + realName);
    if (const auto cached = s_resPathCache.find(key); cached != s_resPathCache.end()) return cached->second;
    const auto paths = s_buildInfos.find(key);
    if (paths == s_buildInfos.end()) return {};
    // The choice is remembered for the language of the moment, so after a change of language
    // `ClearResPathCache` must run before the new one shows. Unknown keys are not remembered.
    return s_resPathCache[key] = ChooseVariant(paths->second);
}

AssetHandle AssetBundleManager::LoadResource(const std::string& rawPath, const std::string& realName,
                                             AssetType type) {
    AssetHandle asset = Assets::Load(GetResPath(rawPath, realName), type);
    ForgetWhenUnloaded(*asset, rawPath, realName);
    // False both when nothing was loaded and when the resource is of another type.
    if (!type.Accepts(asset->asset)) {
        LogNotLoaded(realName, rawPath);
        return nullptr;
    }
    AddAsset(rawPath, realName, asset);
    return asset;
}

void AssetBundleManager::ForgetWhenUnloaded(Asset& asset, const std::string& rawPath,
                                            const std::string& realName) {
    // The callback is stored in the handle itself, so it captures a plain reference; a shared
    // pointer would keep the handle alive for ever. It looks the group up again because the cache
    // may have been cleared by then, and leaves the entry alone while references remain.
    asset.unloadCallback = [&asset, rawPath, name = Zol::StringHelper::ToLower(realName)] {
        const auto group = s_loadedAssets.find(rawPath);
        if (asset.references == 0 && group != s_loadedAssets.end()) group->second.erase(name);
    };
}

void AssetBundleManager::LoadResourceAsync(const std::string& rawPath, const std::string& realName,
                                           AssetType type, KeyCallback callback) {
    const std::string path = GetResPath(rawPath, realName);
    if (path.empty()) LogNotLoaded(realName, rawPath);
    const AssetHandle asset = Assets::LoadAsync(path, type);
    ForgetWhenUnloaded(*asset, rawPath, realName);
    engine::StartRoutine(*s_instance, CompleteResourceAsync(asset, rawPath, realName, std::move(callback)));
}

// The arguments are taken by value, because the routine goes on after the caller's own texts may
// be gone.
engine::Routine AssetBundleManager::CompleteResourceAsync(AssetHandle asset, std::string rawPath,
                                                          std::string realName, KeyCallback callback) {
    while (!asset->isDone()) co_await Wait::NextFrame();
    // Returns without calling back, which is also what stops the queue of `LoadResourcesQAsync`.
    if (!asset->asset) co_return LogNotLoaded(realName, rawPath);
    AddAsset(rawPath, realName, asset);
    if (callback) callback(rawPath, realName);
}

void AssetBundleManager::LoadResourcesQAsync(
    const std::shared_ptr<std::map<std::string, std::string>>& needLoadDic,
    const KeyCallback& progressCallback) {
    if (!needLoadDic || needLoadDic->empty()) return;
    // Each finished load starts the next. With keys a and b, a is loaded, reported and erased,
    // then the same happens to b, and the call after that finds the map empty and returns. The
    // shared pointer in the lambda keeps the map alive in between.
    const auto loadNext = [needLoadDic, progressCallback](const std::string& rawPath,
                                                          const std::string& realName) {
        if (progressCallback) progressCallback(rawPath, realName);
        // `rawPath` is the routine's own copy and not the key inside the map, so erasing the entry
        // does not harm it.
        needLoadDic->erase(rawPath);
        LoadResourcesQAsync(needLoadDic, progressCallback);
    };
    LoadResourceAsync<Resource>(needLoadDic->begin()->first, needLoadDic->begin()->second, loadNext);
}

AssetBundleManager::Resources AssetBundleManager::LoadAllResource(const std::string& rawPath,
                                                                  const std::string& realName, AssetType type,
                                                                  const Ref<Component>& bindSpriteObj) {
    const std::string path = GetResPath(rawPath, realName);
    if (path.empty()) {
        LogNotLoaded(rawPath, realName);
        return {};
    }
    const AssetHandle asset = Assets::LoadAll(path, type);
    // The objects leave the texture cache at any unload, but the handle leaves its cache only when
    // no reference remains.
    asset->unloadCallback = [&group = *asset, rawPath] {
        if (group.references == 0) s_loadedAssets.erase(rawPath);
        s_loadedTexture.erase(rawPath);
    };
    AddAsset(rawPath, realName, asset);
    // The objects are cached only when something is bound, whose destruction then gives the
    // reference back.
    if (bindSpriteObj) {
        AutoReleaseOnDestroy(bindSpriteObj->Owner(), asset);
        for (const Shared<Resource>& object : asset->assetsArray) AddTexture(rawPath, object->Name(), object);
    }
    return asset->assetsArray;
}

Shared<engine::Sprite> AssetBundleManager::LoadSprite(const Ref<Component>& bindSpriteObj,
                                                      const std::string& bundleName,
                                                      const std::string& spriteName) {
    const auto load = [&](std::string_view group, std::string_view name) {
        return std::dynamic_pointer_cast<engine::Sprite>(
            GetSpriteObj(bindSpriteObj, std::string(group), std::string(name)));
    };
    if (Shared<engine::Sprite> sprite = load(bundleName, spriteName)) return sprite;
    // Splits the constant into the group "res_uicommon" and the name "btn_com_1009". If that
    // sprite cannot be loaded either, the result is null.
    const size_t slash = NULL_SPRITE.find('/');
    return load(NULL_SPRITE.substr(0, slash), NULL_SPRITE.substr(slash + 1));
}

Shared<Resource> AssetBundleManager::GetSpriteObj(const Ref<Component>& bindSpriteObj,
                                                  const std::string& bundleName,
                                                  const std::string& spriteName) {
    Shared<Resource> object = GetTexture(bundleName, spriteName);
    if (!object) {
        const Resources group = LoadAllResource<Resource>(bundleName, bundleName, bindSpriteObj);
        // Searches from the back, so among objects of one name the last is found. `AddTexture`
        // keeps the last one as well, so a first request and a cached one give the same object.
        const auto found = std::find_if(group.rbegin(), group.rend(), [&](const Shared<Resource>& one) {
            return one->Name() == spriteName;
        });
        return found == group.rend() ? nullptr : *found;
    }
    if (const AssetHandle group = GetAsset(bundleName, bundleName); group && bindSpriteObj) {
        group->unloadCallback = [&asset = *group, bundleName] {
            if (asset.references == 0) s_loadedTexture.erase(bundleName);
        };
        // Each request served from the cache takes a reference of its own for the bound object, so
        // the group outlives the first object that asked for it.
        group->Retain();
        AutoReleaseOnDestroy(bindSpriteObj->Owner(), group);
    }
    return object;
}

// Null for an unknown key; `SwitchScene` then skips the switch.
AssetHandle AssetBundleManager::LoadLevelAsync(const std::string& rawPath, const std::string& realName,
                                               bool /*isAdditive*/) {
    const std::string path = GetResPath(rawPath, realName);
    if (!path.empty()) return Assets::LoadSceneAsync(path);
    LogNotLoaded(realName, rawPath);
    return nullptr;
}

void AssetBundleManager::LoadScenesAsync(const std::string& bundleName, const std::string& realName,
                                         bool /*isAdd*/, std::function<void()> callback) {
    engine::StartRoutine(*s_instance, SwitchScene(bundleName, realName, std::move(callback)));
}

engine::Routine AssetBundleManager::SwitchScene(std::string bundleName, std::string realName,
                                                std::function<void()> callback) {
    // `callback` is called even when the bundle is unknown, so a caller cannot take it as a sign
    // of success. Asking `isDone` each frame also moves the load on.
    if (const AssetHandle asset = LoadLevelAsync(bundleName, realName, false)) {
        while (!asset->isDone()) co_await Wait::NextFrame();
        engine::SceneManager::Current().LoadAsync(realName);
        co_await Wait::NextFrame();
    }
    if (callback) callback();
}

void AssetBundleManager::StartUnload(const std::function<void()>& isFinish,
                                     const std::function<void(int, int)>& progress, bool /*force*/) {
    // Works on a copy, so handles that `progress` adds or removes cannot disturb the loop, and the
    // total stays the same.
    const std::vector<AssetHandle> assets = Assets::assets;
    int count = 0;
    for (const AssetHandle& asset : assets) {
        // Scenes that are still loading keep their reference. Other resources are only reported
        // when something still refers to them.
        if (asset->isDone() && asset->assetPath.ends_with(".scene.json")) {
            asset->Release();
        } else if (asset->isDone() && asset->references > 0) {
            engine::Console::Info(fmt::format("引用计数为{},请确认是否是不需要清理的资源:{}",
                                              asset->references, asset->assetPath));
        }
        // Counts every handle, released or not: three handles give 1, 2 and 3 of 3. With none,
        // only `isFinish` is called.
        if (progress) progress(++count, static_cast<int>(assets.size()));
    }
    // Forgets the handles but leaves the cached textures in place.
    s_loadedAssets.clear();
    if (isFinish) isFinish();
}

void AssetBundleManager::AutoReleaseOnDestroy(const Ref<engine::SceneObject>& go, const AssetHandle& asset) {
    ReleaseAssetOnDestroy::Instance()->Register(go, asset);
}
