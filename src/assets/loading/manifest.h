#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Which bundle holds which asset path, as "Manifest.txt" lists it.
class Manifest {
public:
    void Init() { *this = {}; }
    /// Throws `ContentError`, and stays as it was, for an asset that is listed ahead of every bundle.
    void Load(std::string_view text);

    /// Empty for an unknown path.
    std::string GetBundleName(const std::string& assetPath) const;
    /// The last part of the path.
    static std::string GetAssetName(std::string_view assetPath);
    std::vector<std::string> GetBundleAssets(const std::string& bundleName) const;
    bool ContainsBundle(const std::string& bundleName) const { return bmap.contains(bundleName); }
    bool ContainsAsset(const std::string& assetPath) const { return amap.contains(assetPath); }

    // In file order.
    std::vector<std::string> allAssets;
    std::vector<std::string> allBundles;

private:
    void AddBundle(const std::string& name);
    void AddAsset(const std::string& path);

    /// From an asset path to its place in `allBundles`.
    std::map<std::string, size_t> amap;
    /// From a bundle's name to its places in `allAssets`.
    std::map<std::string, std::vector<size_t>> bmap;
};
