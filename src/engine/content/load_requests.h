#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/content/asset_bundle.h"
#include "engine/core/time.h"

namespace engine {

/// The load of a bundle whose file is read in the background. It is done in the next frame, which waits for
/// the read if need be, so that how fast the disk is never changes the course of a run.
class BundleRequest {
public:
    /// `read` runs on a thread of its own, and gives the bundle file or throws.
    BundleRequest(std::string name, std::function<Bytes()> read);

    bool IsDone() const { return Time::FrameCount() != m_startFrame; }
    /// Waits for the read. Null when the bundle could not be loaded, which is told on the console.
    std::shared_ptr<AssetBundle> Take();

private:
    std::string m_name;
    std::future<Bytes> m_file;
    int64_t m_startFrame = Time::FrameCount();
};

/// The load of one resource, put off to the next frame. Resources are made on the main thread only.
class ResourceRequest {
public:
    explicit ResourceRequest(std::function<Shared<Resource>()> load) : m_load(std::move(load)) {}

    bool IsDone() const { return Time::FrameCount() != m_startFrame; }
    /// Null when there is no such resource.
    Shared<Resource> Take() const { return m_load(); }

private:
    std::function<Shared<Resource>()> m_load;
    int64_t m_startFrame = Time::FrameCount();
};

/// Loads a bundle from the file system or the package. Null when that fails, which is told on the console.
std::shared_ptr<AssetBundle> LoadBundleFile(const std::string& path);

}  // namespace engine
