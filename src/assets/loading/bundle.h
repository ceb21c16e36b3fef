#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/load_requests.h"

class Bundle;
using BundleHandle = std::shared_ptr<Bundle>;

/// One bundle file in the registry, loaded before `Load` returns. Main thread only.
class Bundle {
public:
    virtual ~Bundle() = default;

    void Load() { OnLoad(); }
    void Unload();
    bool IsUnloaded() const { return m_unloaded; }
    void Retain() { ++references; }
    void Release() { --references; }

    /// Empty while all is well.
    const std::string& error() const { return m_error; }
    float progress() { return isDone() ? 1 : 0; }
    virtual bool isDone() { return true; }
    /// Waits for a load that is under way. Null after an error.
    virtual const std::shared_ptr<engine::AssetBundle>& assetBundle() { return m_assetBundle; }

    // These two take the dependencies into account.
    bool IsReady();
    bool HasFailed() const;

    // Each answers nothing after an error.
    engine::Shared<engine::Resource> LoadAsset(std::string_view assetName);
    std::optional<engine::ResourceRequest> LoadAssetAsync(std::string assetName);
    std::vector<engine::Shared<engine::Resource>> LoadAllAssets();

    int references = 0;
    /// Direct and indirect ones, on each of which it holds a reference.
    std::vector<BundleHandle> dependencies;
    /// A full path or a URL; empty when the file was found nowhere.
    std::string path;
    std::string name;
    /// The hash that the manifest gives it.
    std::string version;

protected:
    virtual void OnLoad();
    virtual void OnUnload() { m_assetBundle.reset(); }

    std::string m_error;
    std::shared_ptr<engine::AssetBundle> m_assetBundle;

private:
    engine::AssetBundle* Usable();

    bool m_unloaded = false;
};

/// A bundle whose file is read in the background.
class BundleAsync : public Bundle {
public:
    bool isDone() override;
    const std::shared_ptr<engine::AssetBundle>& assetBundle() override;

protected:
    void OnLoad() override;
    void OnUnload() override;

private:
    std::optional<engine::BundleRequest> m_request;

    void Fail() { m_error = path + " LoadFromFileAsync falied."; }
};
