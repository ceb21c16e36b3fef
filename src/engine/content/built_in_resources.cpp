/*
 * Holds one bundle for the whole process, read from the package into memory by `Open` and dropped
 * by `Close`. Outside that span lookups answer null.
 */
#include "engine/content/built_in_resources.h"

#include <optional>

#include "engine/content/package_reader.h"

namespace engine {
namespace {

std::optional<AssetBundle> s_bundle;

}  // namespace

void BuiltInResources::Open(const std::string& packageFile) {
    const std::string path = PackageReader::PathOf(packageFile, kBundlePath);
    s_bundle.emplace(PackageReader::ReadFile(path), path);
}

void BuiltInResources::Close() {
    s_bundle.reset();
}

Shared<Resource> BuiltInResources::Load(std::string_view path) {
    if (!s_bundle) return nullptr;
    const std::string wanted = "resources/" + std::string(path);
    for (const std::string& candidate : s_bundle->AssetPaths()) {
        // "Audio/click" is wanted as "resources/Audio/click" and matches
        // "resources/Audio/click.sound.json". Of files that differ only in suffixes, the first in
        // archive order is taken.
        if (WithoutSuffixes(candidate) == wanted) return s_bundle->LoadAsset(candidate);
    }
    return nullptr;
}

ResourceRequest BuiltInResources::LoadAsync(std::string path) {
    // The bundle is searched when the request is taken, not here.
    return ResourceRequest([path = std::move(path)] { return Load(path); });
}

Shared<Resource> BuiltInResources::LoadFile(std::string_view assetPath) {
    return s_bundle ? s_bundle->LoadAsset(assetPath) : nullptr;
}

}  // namespace engine
