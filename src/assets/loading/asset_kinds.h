#pragma once

#include <optional>

#include "assets/loading/asset.h"
#include "assets/loading/bundle.h"

/// Base of the handles that hold one reference on the bundle of their path.
class AssetInBundle : public Asset {
public:
    using Asset::Asset;

    bool IsStale() const override { return request && request->IsUnloaded(); }
    void Refresh() override;

protected:
    /// Throws `NullReferenceError` while the bundles are not initialised.
    void HoldBundle(bool async);
    /// Holds the bundle and takes from it what this kind is for, before it returns.
    void LoadNow();
    virtual void TakeFromBundle() {}
    void OnUnload() override;

    std::string AssetName() const;

    BundleHandle request;
};

/// One resource of a bundle.
class BundleAsset : public AssetInBundle {
public:
    using AssetInBundle::AssetInBundle;

protected:
    void OnLoad() override { LoadNow(); }
    void TakeFromBundle() override;
};

/// The same, over several frames: first the bundle and its dependencies, then the resource.
class BundleAssetAsync : public BundleAsset {
public:
    using BundleAsset::BundleAsset;

    bool isDone() override;

protected:
    void OnLoad() override;
    void TakeFromBundle() override;
    void OnUnload() override;

private:
    std::optional<engine::ResourceRequest> m_objectRequest;
    bool m_finished = false;
};

/// Every resource of a bundle, in `assetsArray`.
class BundleAllAsset : public AssetInBundle {
public:
    using AssetInBundle::AssetInBundle;

protected:
    void OnLoadAll() override { LoadNow(); }
    void TakeFromBundle() override { assetsArray = request->LoadAllAssets(); }
};

/// The bundle of a scene. It loads no resource: the scene is opened by its name.
class SceneAsset : public AssetInBundle {
public:
    using AssetInBundle::AssetInBundle;

protected:
    void OnLoad() override { LoadNow(); }
};

class SceneAssetAsync : public SceneAsset {
public:
    using SceneAsset::SceneAsset;

    bool isDone() override { return !request || request->HasFailed() || request->IsReady(); }

protected:
    void OnLoad() override { HoldBundle(true); }
};

/// One of the built-in resources.
class ResourcesAsset : public Asset {
public:
    using Asset::Asset;

protected:
    void OnLoad() override;
    /// The asset path from its last "/Resources/" on, without the extension.
    std::string ResourcesPath() const;
};

class ResourcesAssetAsync : public ResourcesAsset {
public:
    using ResourcesAsset::ResourcesAsset;

    bool isDone() override;

protected:
    void OnLoad() override;
    void OnUnload() override { m_request.reset(); }

private:
    std::optional<engine::ResourceRequest> m_request;
};
