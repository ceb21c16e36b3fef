/*
 * Converts the manifest between its versioned JSON file and a map from bundle name to entry, and
 * answers questions about that map, chiefly which bundles another one needs.
 */
#include "engine/content/bundle_manifest.h"

#include <set>

#include "engine/core/json_mapper.h"

namespace engine {
namespace {

constexpr int kVersion = 1;

}  // namespace

void BundleManifest::Entry::Describe(TypeBuilder<Entry>& type) {
    type.Field("hash", &Entry::hash)
        .Field("dependencies", &Entry::dependencies)
        .Field("isVariant", &Entry::isVariant);
}

void BundleManifest::Describe(TypeBuilder<BundleManifest>& type) {
    type.Field("bundles", &BundleManifest::bundles);
}

BundleManifest BundleManifest::Parse(ByteView file) {
    JsonReader reader(kAssetName);
    return reader.Read<BundleManifest>(reader.ParseVersioned(file, kVersion));
}

Bytes BundleManifest::ToFile() const {
    return ToBytes(Json(Json::Members{{"version", kVersion}, {"bundles", ToJson(bundles)}}).ToText());
}

std::string BundleManifest::HashOf(const std::string& name) const {
    const auto found = bundles.find(name);
    return found == bundles.end() ? "" : found->second.hash;
}

std::vector<std::string> BundleManifest::AllDependencies(const std::string& name) const {
    std::vector<std::string> all;
    // Starting with the bundle itself keeps it out of the result even when its dependencies lead
    // back to it.
    std::set<std::string> seen{name};
    // A lambda cannot name itself, so it receives itself as `self` to recurse.
    const auto visit = [&](const auto& self, const std::string& bundle) -> void {
        const auto found = bundles.find(bundle);
        if (found == bundles.end()) return;
        for (const std::string& dependency : found->second.dependencies) {
            if (!seen.insert(dependency).second) continue;
            self(self, dependency);
            // Adding after the recursion puts what is needed first: if a needs b and c, and b
            // needs c, the result is c, b. A dependency without an entry is still listed, but adds
            // nothing further.
            all.push_back(dependency);
        }
    };
    visit(visit, name);
    return all;
}

std::vector<std::string> BundleManifest::BundlesWithVariant() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : bundles) {
        if (entry.isVariant) names.push_back(name);
    }
    return names;
}

}  // namespace engine
