#include "assets/loading/release_asset_on_destroy.h"

#include "assets/loading/assets.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/core/log.h"

void ReleaseAssetOnDestroy::Register(const engine::Ref<engine::SceneObject>& go, AssetHandle asset) {
    m_relationList.push_back({go, std::move(asset)});
}

void ReleaseAssetOnDestroy::Dispose(const AssetHandle& asset) {
    if (asset) asset->Release();
}

void ReleaseAssetOnDestroy::EveryFrame() {
    for (auto entry = m_relationList.end(); entry != m_relationList.begin();) {
        if (ReleaseIfDue(*--entry)) entry = m_relationList.erase(entry);
    }
    if (!engine::Input::WasKeyPressed(engine::Key::Space)) return;
    for (const AssetHandle& asset : Assets::assets) {
        Log::QO("=====inMemory: " + asset->assetPath + " | " + std::to_string(asset->references));
    }
}

bool ReleaseAssetOnDestroy::ReleaseIfDue(AssetData& entry) {
    if (entry.go) return false;
    const bool due = entry.delayTime >= engine::Time::Delta();
    if (due) Dispose(entry.asset);
    entry.delayTime += engine::Time::Delta();
    return due;
}
