#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/type_builder.h"

namespace engine {

/// What is known of the bundles of one platform without loading them.
class BundleManifest {
public:
    struct Entry {
        static void Describe(TypeBuilder<Entry>& type);

        /// Of the file's bytes: 128 bits in hexadecimal.
        std::string hash;
        /// The bundles that its files refer to.
        std::vector<std::string> dependencies;
        /// Whether the part of its name after the dot tells it from other forms of the same bundle.
        bool isVariant = false;
    };

    /// The name of the manifest's file inside the platform's bundle.
    static constexpr std::string_view kAssetName = "AssetBundleManifest";

    static void Describe(TypeBuilder<BundleManifest>& type);

    /// Throws `ContentError`.
    static BundleManifest Parse(ByteView file);
    Bytes ToFile() const;

    /// Empty for an unknown bundle.
    std::string HashOf(const std::string& name) const;
    /// Direct and indirect ones, each once and ahead of those that need it; never the bundle itself.
    std::vector<std::string> AllDependencies(const std::string& name) const;
    std::vector<std::string> BundlesWithVariant() const;

    std::map<std::string, Entry> bundles;
};

}  // namespace engine
