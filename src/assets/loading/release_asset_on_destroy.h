#pragma once

#include <vector>

#include "assets/loading/asset.h"
#include "framework/core/singleton.h"

/// Gives back the reference on a handle about a frame after the object that used it is destroyed. The space
/// key lists every live handle in the log.
class ReleaseAssetOnDestroy : public Zol::SingletonComponentAutoCreateNoDestroy<ReleaseAssetOnDestroy> {
public:
    void Register(const engine::Ref<engine::SceneObject>& go, AssetHandle asset);
    void Dispose(const AssetHandle& asset);

private:
    struct AssetData {
        engine::Ref<engine::SceneObject> go;
        AssetHandle asset;
        float delayTime = 0;  ///< Seconds since the object was found gone.
    };

    void EveryFrame() override;
    bool ReleaseIfDue(AssetData& entry);

    std::vector<AssetData> m_relationList;
};
