#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/zip_reader.h"
#include "engine/core/resource.h"

namespace engine {

/// A loaded bundle file: content files under their asset paths, each decoded when it is first asked for. What
/// a file refers to is looked up in its own bundle, then in the other loaded ones, the latest first.
/// Destroying a bundle lets go of its resources; one that is still in use lives on with its users.
/// Main thread only.
class AssetBundle : public ResourceResolver {
public:
    static constexpr int kVersion = 1;
    /// The entry that marks a zip archive as a bundle, and holds the version.
    static constexpr std::string_view kHeaderName = "bundle.json";

    /// Throws `ContentError` when `file` is no bundle of this version.
    AssetBundle(Bytes file, std::string name);
    /// Keeps the file open, and reads from it only what is asked for. Throws also `FileNotFoundError`.
    explicit AssetBundle(std::string path);
    ~AssetBundle() override;
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// Every bundle that exists, the latest last.
    static const std::vector<AssetBundle*>& Loaded();
    /// `LoadAsset` of the latest bundle that has the file.
    static Shared<Resource> LoadFromAny(std::string_view name);
    /// Drops, from every loaded bundle, the resources that nothing else uses.
    static void UnloadUnusedAssets();

    const std::vector<std::string>& AssetPaths() const { return m_paths; }
    /// Takes an asset path or its last part. Null when there is no such file, or it is unusable, which is
    /// told on the console.
    Shared<Resource> LoadAsset(std::string_view name);
    /// Those that are usable, in the order of `AssetPaths`.
    std::vector<Shared<Resource>> LoadAllAssets();

protected:
    Shared<Resource> FindFile(std::string_view path) override;

private:
    /// Checks the archive, and joins the loaded bundles.
    void Open();
    Shared<Resource> FindOwnFile(std::string_view path);

    ZipReader m_archive;
    std::vector<std::string> m_paths;
    /// Null while the file is being decoded.
    std::map<std::string, Shared<Resource>, std::less<>> m_decoded;
};

/// The last part of a path.
inline std::string_view FileNameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

/// A path up to the first dot of its last part: "sounds/coin" for "sounds/coin.sound.json".
inline std::string_view WithoutSuffixes(std::string_view path) {
    return path.substr(0, path.find('.', path.rfind('/') + 1));
}

}  // namespace engine
