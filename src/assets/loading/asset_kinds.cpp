/*
 * Handles that fetch an asset out of a bundle or from the built-in resources, at once or over
 * several polls. The bundle kinds share one sequence: HoldBundle takes a reference on the bundle,
 * TakeFromBundle reads from it, and OnUnload gives the reference back. The asynchronous kinds only
 * start the work in OnLoad; repeated isDone calls carry it on.
 */
#include "assets/loading/asset_kinds.h"

#include "assets/loading/assets.h"
#include "assets/loading/bundles.h"
#include "engine/content/built_in_resources.h"
#include "engine/core/errors.h"

void AssetInBundle::Refresh() {
    OnUnload();
    LoadNow();
}

void AssetInBundle::HoldBundle(bool async) {
    const std::string name = Assets::GetBundleName(assetPath);
    request = async ? Bundles::LoadAsync(name) : Bundles::Load(name);
    if (!request)
        throw engine::NullReferenceError("There is no bundle manifest to load " + assetPath + " by");
}

void AssetInBundle::LoadNow() {
    HoldBundle(false);
    TakeFromBundle();
}

void AssetInBundle::OnUnload() {
    // The member is emptied before the release, so a second call gives nothing back twice.
    if (request) std::exchange(request, nullptr)->Release();
}

std::string AssetInBundle::AssetName() const {
    return Assets::GetAssetName(assetPath);
}

void BundleAsset::TakeFromBundle() {
    Keep(request->LoadAsset(AssetName()));
}

bool BundleAssetAsync::isDone() {
    if (m_finished || !request || request->HasFailed()) return true;
    if (!m_objectRequest) {
        if (!request->IsReady()) return false;
        // Started only once the dependencies are ready too; a later poll takes the result. Without
        // a request there is nothing to wait for, and the handle counts as finished.
        m_objectRequest = request->LoadAssetAsync(AssetName());
        m_finished = !m_objectRequest;
    } else if (m_objectRequest->IsDone()) {
        Keep(m_objectRequest->Take());
        m_finished = true;
    }
    return m_finished;
}

void BundleAssetAsync::OnLoad() {
    HoldBundle(true);
}

void BundleAssetAsync::TakeFromBundle() {
    BundleAsset::TakeFromBundle();
    // Refresh loads synchronously even for this kind. Without the flag the next isDone would start
    // a second request.
    m_finished = true;
}

void BundleAssetAsync::OnUnload() {
    BundleAsset::OnUnload();
    m_objectRequest.reset();
    m_finished = false;
}

void ResourcesAsset::OnLoad() {
    Keep(engine::BuiltInResources::Load(ResourcesPath()));
}

std::string ResourcesAsset::ResourcesPath() const {
    constexpr std::string_view kFolder = "/Resources/";
    // "Art/Resources/ui/icon.png" first loses ".png" and then all up to "/Resources/", which
    // leaves "ui/icon".
    const size_t dot = assetPath.rfind('.');
    const std::string path = dot == 0 ? assetPath : assetPath.substr(0, dot);
    const size_t folder = path.rfind(kFolder);
    return folder == path.npos ? path : path.substr(folder + kFolder.size());
}

bool ResourcesAssetAsync::isDone() {
    if (m_request && m_request->IsDone()) Keep(std::exchange(m_request, std::nullopt)->Take());
    return !m_request;
}

void ResourcesAssetAsync::OnLoad() {
    m_request = engine::BuiltInResources::LoadAsync(ResourcesPath());
}
