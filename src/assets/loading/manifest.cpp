#include "assets/loading/manifest.h"

#include <sstream>

#include "engine/content/asset_bundle.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"

void Manifest::Load(std::string_view text) {
    Manifest read;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r')) line.pop_back();
        if (line.empty()) continue;
        if (const size_t colon = line.find(':'); colon != line.npos) {
            read.AddBundle(line.substr(0, colon));
        } else {
            read.AddAsset(line.erase(0, line.find_first_not_of('\t')));
        }
    }
    *this = std::move(read);
}

void Manifest::AddBundle(const std::string& name) {
    allBundles.push_back(name);
    if (!bmap.try_emplace(name).second) engine::Console::Error("发现重复的包名字，需要检查：" + name);
}

void Manifest::AddAsset(const std::string& path) {
    if (allBundles.empty()) throw engine::ContentError("Manifest.txt", path, "it belongs to no bundle");
    bmap[allBundles.back()].push_back(allAssets.size());
    allAssets.push_back(path);
    amap[path] = allBundles.size() - 1;
}

std::string Manifest::GetBundleName(const std::string& assetPath) const {
    const auto found = amap.find(assetPath);
    return found == amap.end() ? "" : allBundles[found->second];
}

std::string Manifest::GetAssetName(std::string_view assetPath) {
    return std::string(engine::FileNameOf(assetPath));
}

std::vector<std::string> Manifest::GetBundleAssets(const std::string& bundleName) const {
    std::vector<std::string> paths;
    if (const auto found = bmap.find(bundleName); found != bmap.end()) {
        for (const size_t index : found->second) paths.push_back(allAssets[index]);
    }
    return paths;
}
