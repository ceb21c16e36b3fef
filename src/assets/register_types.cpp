#include "assets/register_types.h"

#include "assets/loading/loading_manager.h"
#include "assets/loading/release_asset_on_destroy.h"
#include "assets/loading/shader_mgr.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"

void RegisterAssetTypes() {
    engine::RegisterComponents<CameraGroup, LoadingManager, ReleaseAssetOnDestroy, ShaderMgr>();
}
