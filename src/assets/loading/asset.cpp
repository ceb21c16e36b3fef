/*
 * Unloads a handle, and reports to its listeners once loading is done.
 */
#include "assets/loading/asset.h"

void Asset::Unload() {
    asset = nullptr;
    assetsArray.clear();
    OnUnload();
    if (unloadCallback) unloadCallback();
    assetPath.clear();
}

bool Asset::Update() {
    if (!isDone()) return true;
    // The list is emptied before the calls, so a listener added during them waits for the next
    // `Update`.
    std::exchange(m_completed, {})(*this);
    return false;
}

void Asset::Retain() {
    ++references;
    Update();
}

void Asset::Keep(engine::Shared<engine::Resource> loaded) {
    asset = assetType.Accepts(loaded) ? std::move(loaded) : nullptr;
}
