/*
 * Decides for each source path whether it goes into a bundle, is built in or stays loose. Parse
 * reads the rules from JSON, and Place applies them: it strips a language prefix if there is one,
 * lets PlaceByEntries find the longest matching entry, then points the result at the language's
 * folder.
 */
#include "pack/bundle_layout.h"

#include <algorithm>

#include "engine/core/json_mapper.h"
#include "framework/data/path_helper.h"
#include "framework/data/string_helper.h"

namespace pack {
namespace {

constexpr int kVersion = 1;
constexpr std::string_view kLanguagesFolder = "lang/";
/// Where the game looks whether it has a language.
constexpr const char* kLanguageBundles = "assets/bundleediting/ext/";

Placement InBundle(std::string_view name) {
    const std::string bundle = Zol::StringHelper::ToLower(name);
    // A dot means that the name brings its own extension: "Music.ab" gives bundle "music" and file
    // "music.ab", while "UI" gives "ui" and the usual suffix.
    const size_t dot = bundle.find('.');
    return {Placement::Kind::Bundle, bundle.substr(0, dot),
            dot == bundle.npos ? bundle + Utility::SUFFIX : bundle};
}

}  // namespace

void BundleLayout::Describe(engine::TypeBuilder<BundleLayout>& type) {
    type.Field("builtIn", &BundleLayout::m_builtIn)
        .Field("loose", &BundleLayout::m_loose)
        .Field("selfContained", &BundleLayout::m_selfContained)
        .Field("bundles", &BundleLayout::m_bundles);
}

BundleLayout BundleLayout::Parse(engine::ByteView file) {
    engine::JsonReader reader(kFileName);
    return reader.Read<BundleLayout>(reader.ParseVersioned(file, kVersion));
}

Placement BundleLayout::Place(const std::string& path) const {
    if (!path.starts_with(kLanguagesFolder)) return PlaceByEntries(path);
    const std::string variant = path.substr(kLanguagesFolder.size());
    // One past the slash, so "French/ui/a.png" splits after 7 characters. Without a slash npos + 1
    // wraps to 0, and the language part is empty.
    const size_t languageEnd = variant.find('/') + 1;
    Placement placement = PlaceByEntries(variant.substr(languageEnd));
    // Only the file gets the language; the bundle name stays that of the plain path.
    placement.file =
        kLanguageBundles + Zol::StringHelper::ToLower(variant.substr(0, languageEnd)) + placement.file;
    return placement;
}

Placement BundleLayout::PlaceByEntries(const std::string& path) const {
    Placement best = InBundle(path.substr(0, path.find('/')));
    size_t bestLength = 0;
    const auto consider = [&](const std::vector<std::string>& entries, const Placement& placement) {
        for (const std::string& entry : entries) {
            // Ties keep the earlier match, so built-in goes before loose and loose before bundles.
            // An empty entry never matches.
            if (!path.starts_with(entry) || entry.size() <= bestLength) continue;
            best = placement;
            bestLength = entry.size();
        }
    };
    consider(m_builtIn, {Placement::Kind::BuiltIn});
    consider(m_loose, {Placement::Kind::Loose});
    for (const auto& [name, entries] : m_bundles) {
        Placement placement = InBundle(name);
        // Compared as spelled in the JSON, before lower-casing.
        placement.isSelfContained = std::ranges::count(m_selfContained, name) > 0;
        consider(entries, placement);
    }
    // Without a slash the default above would be named after the file itself.
    if (bestLength == 0 && path.find('/') == path.npos) {
        throw engine::ContentError(path, {}, "it lies in no folder, and bundles.json does not name it");
    }
    return best;
}

}  // namespace pack
