#include "assets/loading/asset_bundle_manager.h"
#include "assets/loading/loading_manager.h"
#include "assets/loading/shader_mgr.h"
#include "bindings/areas.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace {

void BindLoader(ScriptApi& api) {
    api.Class<Asset>("Asset").Property("asset", &Asset::asset).Method("Release", &Asset::Release);
    api.Callback<void(std::string, std::string)>("KeyAction");
    api.Namespace("AssetBundleManager")
        .Function("LoadResource(bundle, name)", &AssetBundleManager::LoadResource<Resource>)
        .Function("LoadResourceAsync(bundle, name, loaded)", &AssetBundleManager::LoadResourceAsync<Resource>)
        .Function("GetAsset(bundle, name)", &AssetBundleManager::GetAsset)
        .Function("LoadSprite(user, bundle, name)", &AssetBundleManager::LoadSprite)
        .Function("AutoReleaseOnDestroy(user, asset)", &AssetBundleManager::AutoReleaseOnDestroy);
    api.Class<ShaderMgr, Component>("ShaderMgr")
        .Method("LoadAndCompilerAllShaders", [](ShaderMgr& self) { self.LoadAndCompilerAllShaders(); })
        .Method("FindShader(name)", &ShaderMgr::FindShader)
        .Statics()
        .Property("Instance", &ShaderMgr::Instance);
}

void BindSceneLoader(ScriptApi& api) {
    using Progress = LoadingManager::ProgressCallback;
    using Finished = LoadingManager::SceneCallback;
    api.Class<LoadingManager, Component>("LoadingManager")
        .Method("LoadSceneByName(bundle, name, update, complete, fail = null)",
                [](LoadingManager& self, const std::string& bundle, const std::string& name,
                   const Progress& update, const Finished& complete,
                   const Finished& fail) { self.LoadSceneByName(bundle, name, update, complete, fail); })
        .Method("LoadSceneByName(bundle, name, update, complete, isFixed, fail = null)",
                [](LoadingManager& self, const std::string& bundle, const std::string& name,
                   const Progress& update, const Finished& complete, bool isFixed, const Finished& fail) {
                    self.LoadSceneByName(bundle, name, update, complete, isFixed, fail);
                })
        .Method("LoadSceneAddtive(bundle, name, update, complete)", &LoadingManager::LoadSceneAddtive)
        .Method("LoadFixedSceneAddtive(name, update, complete)", &LoadingManager::LoadFixedSceneAddtive)
        .Method("UnloadSceneByName(name)", &LoadingManager::UnloadSceneByName)
        .Method("GetDisplayProgress", &LoadingManager::GetDisplayProgress)
        .Method("SetProgress(percent)", &LoadingManager::SetProgress)
        .Statics()
        .Property("Instance", &LoadingManager::Instance);
    api.Class<CameraGroup, Component>("CameraGroup")
        .Property("gameCamera", &CameraGroup::gameCamera)
        .Statics()
        .Property("Instance", &CameraGroup::Instance);
}

}  // namespace

void BindAssets(ScriptApi& api) {
    BindLoader(api);
    BindSceneLoader(api);
}
