#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/type_builder.h"

namespace pack {

/// Where one source goes.
struct Placement {
    enum class Kind { Bundle, BuiltIn, Loose };

    Kind kind;
    /// The bundle's name in lower case: the first text of its files' keys.
    std::string bundle;
    /// The bundle's file, from the platform's bundle folder.
    std::string file;
    /// Whether that bundle holds copies of what its files name, in place of dependencies.
    bool isSelfContained = false;
};

/// What "bundles.json" says: which sources go into which bundle. Each entry is the beginning of a path, and
/// the longest that matches wins. Any other source goes into a bundle named after its top folder.
class BundleLayout {
public:
    static constexpr const char* kFileName = "bundles.json";

    static void Describe(engine::TypeBuilder<BundleLayout>& type);
    static BundleLayout Parse(engine::ByteView file);

    /// "lang/<Language>/<path>" is a variant of "<path>", and goes into that language's form of its bundle.
    Placement Place(const std::string& path) const;

private:
    Placement PlaceByEntries(const std::string& path) const;

    std::vector<std::string> m_builtIn;
    std::vector<std::string> m_loose;
    std::vector<std::string> m_selfContained;
    std::map<std::string, std::vector<std::string>> m_bundles;
};

}  // namespace pack
