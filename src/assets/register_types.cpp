#include "assets/register_types.h"

#include "assets/loading/asset_bundle_manager.h"
#include "assets/loading/loading_manager.h"
#include "assets/loading/release_asset_on_destroy.h"
#include "assets/loading/shader_mgr.h"
#include "assets/update/download_manager.h"
#include "assets/update/update_center.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/template.h"
#include "engine/ui/item_pool.h"

namespace {

void LoadItemTemplate(std::string_view bundleName, std::string_view assetName, engine::ItemTemplate& entry) {
    const AssetHandle asset =
        AssetBundleManager::LoadResource<engine::Template>(std::string(bundleName), std::string(assetName));
    if (!asset) return;
    entry.itemTemplate = asset->As<engine::Template>();
    entry.asset = {asset.get(), [asset](void*) { asset->Release(); }};
}

}  // namespace

void RegisterAssetTypes() {
    engine::ItemPool::SetLoader(LoadItemTemplate);
    engine::RegisterComponents<CameraGroup, LoadingManager, ReleaseAssetOnDestroy, ShaderMgr>();
    engine::RegisterComponents<DownloadManager, FirstRunRelease, ResRelease, UpdateInfo>();
}
