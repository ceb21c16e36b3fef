/*
 * Turns a job's sources into bundles, their indexes and a manifest of hashes, and writes the
 * result as an update folder and a package. `Pack` first takes the layout and the loose files out
 * of the job, so that only what belongs in bundles gets compiled. `Bundler` places the compiled
 * files and gathers their dependencies while it is constructed; `AddTo` then checks, zips and
 * indexes each bundle. The content manifest is added last, because it holds the hashes of all the
 * other files and the version that may be derived from them.
 */
#include "pack/packer.h"

#include <algorithm>

#include <fmt/core.h>

#include "assets/update/relative_path.h"
#include "assets/update/res_manifest.h"
#include "assets/update/unzip.h"
#include "engine/content/built_in_resources.h"
#include "engine/content/bundle_manifest.h"
#include "engine/content/zip_writer.h"
#include "engine/core/files.h"
#include "engine/core/json_mapper.h"
#include "framework/data/md5.h"
#include "framework/data/path_helper.h"
#include "framework/data/string_helper.h"
#include "pack/bundle_layout.h"
#include "pack/content_compiler.h"

namespace pack {
namespace {

using engine::Bytes;
using engine::ContentError;
using engine::Json;
using engine::ToBytes;
using engine::ZipWriter;

constexpr const char* kContentManifest = "meta.json";

/// Sound shrinks by a seventh, and inflating the music would take a whole frame.
ZipWriter::Method MethodFor(const std::string& path) {
    return path.ends_with(".sound.json") ? ZipWriter::Method::Store : ZipWriter::Method::Deflate;
}

// The header goes in first and the files follow in the order of their paths, so the order of the
// entries does not depend on the order in which files were added to the map.
Bytes BundleOf(const Files& files) {
    ZipWriter zip;
    const Json header(Json::Members{{"version", engine::AssetBundle::kVersion}});
    zip.AddFile(std::string(engine::AssetBundle::kHeaderName), ToBytes(header.ToText()));
    for (const auto& [path, bytes] : files) zip.AddFile(path, bytes, MethodFor(path));
    return zip.Finish();
}

/// Among files of one name, the lowest rank gets the key without suffixes.
int RankOf(std::string_view path) {
    return path.ends_with(".scene.json") ? 0 : path.ends_with(".template.json") ? 1 : 2;
}

/// Sorts the compiled files into bundles, and writes those and their three indexes.
class Bundler {
public:
    // Both arguments are kept by reference and must outlive the bundler, as the locals of `Pack`
    // do.
    Bundler(const BundleLayout& layout, const CompiledFiles& compiled)
        : m_layout(layout), m_compiled(compiled) {
        for (const auto& [path, file] : compiled) Add(path);
    }

    Bytes BuiltInBundle() const { return BundleOf(m_builtIn); }

    // To be called once, as `Index` appends to the keys and to the asset list, and a second call
    // would list everything twice.
    void AddTo(Files& files, const std::string& platform) {
        const std::string folder = fmt::format("{}/{}/", Utility::AssetBundlesOutputPath, platform);
        for (const auto& [name, bundle] : m_bundles) {
            // The checks come before the zipping, so a bundle that is refused never reaches
            // `files`.
            RefuseCycle(name);
            RefuseTwins(bundle);
            Index(name, bundle);
            // The hash is taken of the finished zip, the same bytes that are stored in `files`.
            m_manifest.bundles[name].hash = Md5::Of(files[folder + name] = BundleOf(bundle.files));
        }
        // Has to follow the loop, since only then does the asset list cover every bundle.
        m_manifest.bundles["manifest.ry"].hash =
            Md5::Of(files[folder + "manifest.ry"] = BundleOf({{"Manifest.txt", ToBytes(m_assetList)}}));
        // Has to follow all the hashes above, that of "manifest.ry" included, because it writes
        // them out.
        files[folder + platform] =
            BundleOf({{std::string(engine::BundleManifest::kAssetName), m_manifest.ToFile()}});
        files["buildInfo.json"] = ToBytes(engine::ToJson(m_keys).ToText());
    }

private:
    struct Bundle {
        std::string keyName;
        /// Its own files, which have keys.
        std::vector<std::string> paths;
        // All that gets zipped: the files in `paths` and, in a self-contained bundle, copies of
        // what those name.
        Files files;
    };

    // Puts one file where the layout wants it. For an ordinary bundle it also notes which other
    // bundles the file's references lead to.
    void Add(const std::string& path) {
        const Placement placement = m_layout.Place(path);
        if (placement.kind == Placement::Kind::BuiltIn) return AddWithReferences(m_builtIn, path);
        // `AddTo` writes an index of its own under this name, which would take the place of the
        // bundle.
        if (placement.file == "manifest.ry")
            throw ContentError(path, {}, "no bundle may be named \"manifest\"");
        // In the asset list a colon ends the name of a bundle.
        if (path.find(':') != path.npos) throw ContentError(path, {}, "a path may not hold a colon");

        Bundle& bundle = m_bundles[placement.file];
        bundle.keyName = placement.bundle;
        bundle.paths.push_back(path);
        engine::BundleManifest::Entry& entry = m_manifest.bundles[placement.file];
        entry.isVariant = !placement.file.ends_with(Utility::SUFFIX);
        // The copies make other bundles unnecessary, so no dependency is recorded on this way out.
        if (placement.isSelfContained) return AddWithReferences(bundle.files, path);

        bundle.files[path] = m_compiled.at(path).bytes;
        for (const std::string& reference : m_compiled.at(path).references) {
            const Placement needed = m_layout.Place(reference);
            // If two files of one bundle both name something in a second bundle, the first adds
            // the dependency and the reason, and the other adds nothing. References to built-in or
            // loose files, or into the same bundle, are no dependencies either.
            const bool isNew = std::ranges::count(entry.dependencies, needed.file) == 0;
            if (needed.kind != Placement::Kind::Bundle || needed.file == placement.file || !isNew) continue;
            entry.dependencies.push_back(needed.file);
            m_reasons[{placement.file, needed.file}] = fmt::format("{} names {}", path, reference);
        }
    }

    /// Adds the file and all that it names, for a bundle that must work whatever an update has done to the
    /// rest.
    void AddWithReferences(Files& files, const std::string& path) const {
        // A file that is there already ends the recursion, so files that name each other in a
        // circle do no harm.
        if (!files.emplace(path, m_compiled.at(path).bytes).second) return;
        for (const std::string& reference : m_compiled.at(path).references) {
            const bool isBuiltIn = m_layout.Place(reference).kind == Placement::Kind::BuiltIn;
            // Built-in files are copied into the built-in bundle alone, which is recognised by its
            // address. Any other bundle leaves them out, and with them whatever they name.
            if (!isBuiltIn || &files == &m_builtIn) AddWithReferences(files, reference);
        }
    }

    /// Bundles that held references on each other would never be unloaded.
    void RefuseCycle(const std::string& name) const {
        // The reasons hold direct needs, keyed by the bundle that needs and then the one needed.
        // If a depends on b, and there is a reason under {b, a}, the two are refused, and the
        // message tells which file of b names which file of a.
        for (const std::string& other : m_manifest.AllDependencies(name)) {
            const auto reason = m_reasons.find({other, name});
            if (reason == m_reasons.end()) continue;
            throw ContentError(BundleLayout::kFileName, {},
                               fmt::format("{} and {} need each other ({})", name, other, reason->second));
        }
    }

    /// The game asks a bundle for a file by its name alone, which a copy from elsewhere would answer to too.
    static void RefuseTwins(const Bundle& bundle) {
        // Compares the bundle's own files with everything in it, copies included. Two copies that
        // share a name pass, as neither has a key.
        for (const std::string& path : bundle.paths) {
            for (const auto& [other, bytes] : bundle.files) {
                if (other == path || engine::FileNameOf(other) != engine::FileNameOf(path)) continue;
                throw ContentError(path, {}, other + " has the same name in the same bundle");
            }
        }
    }

    // Gives the bundle's files their keys and lists their paths. `paths` is not empty here,
    // because `Add` puts a path into each bundle that it creates.
    void Index(const std::string& name, const Bundle& bundle) {
        std::vector<std::string> paths = bundle.paths;
        // The sort is stable, so files of equal rank keep the order in which they were added, and
        // the short key goes to the first of them.
        std::ranges::stable_sort(paths, {}, RankOf);

        std::map<std::string, std::string> pathsByName;
        for (const std::string& path : paths) {
            const std::string fileName = Zol::StringHelper::ToLower(engine::FileNameOf(path));
            const std::string stem(engine::WithoutSuffixes(fileName));
            // Of "shop.template.json" and "shop.scene.json" the scene comes first and becomes
            // "shop", while the template keeps its full name as its key. Names are in lower case
            // by now.
            pathsByName[pathsByName.contains(stem) ? fileName : stem] = path;
        }
        // The whole bundle is loaded under a path of its own, as each path has one handle of one kind.
        const std::string wholePath = paths.front().substr(0, paths.front().rfind('/') + 1) + name;
        // A file that already has the bundle's name as its key keeps it, and then the whole bundle
        // gets neither a key nor a line in the list.
        if (pathsByName.try_emplace(bundle.keyName, wholePath).second) paths.push_back(wholePath);

        // Bundles with the same key name, in different files, add their paths to one list.
        for (const auto& [realName, path] : pathsByName)
            m_keys[bundle.keyName + "@" + realName].push_back(path);
        m_assetList += name + ":\n";
        for (const std::string& path : paths) m_assetList += fmt::format("\t{}\n", path);
    }

    const BundleLayout& m_layout;
    const CompiledFiles& m_compiled;
    std::map<std::string, Bundle> m_bundles;
    Files m_builtIn;
    engine::BundleManifest m_manifest;
    /// Why one bundle needs another.
    std::map<std::pair<std::string, std::string>, std::string> m_reasons;
    std::map<std::string, std::vector<std::string>> m_keys;
    std::string m_assetList;
};

// The description leaves the sources, so that it is not compiled as content. Without one the
// default layout holds.
BundleLayout TakeLayout(PackJob& job) {
    const auto description = job.sources.extract(BundleLayout::kFileName);
    return description ? BundleLayout::Parse(description.mapped()) : BundleLayout();
}

void TakeLooseFiles(PackJob& job, const BundleLayout& layout) {
    for (auto next = job.sources.begin(); next != job.sources.end();) {
        // Steps on before the entry is extracted, which makes the iterator to it useless for the
        // loop.
        const auto source = next++;
        if (layout.Place(source->first).kind != Placement::Kind::Loose) continue;
        // The game extracts such a file, and would try again at every start.
        if (ResManifest::IsArchive(source->first)) Unzip::CheckArchive(source->second, source->first);
        job.looseFiles.insert(job.sources.extract(source));
    }
}

// Seven hexadecimal digits give at most 268435455, so the version lies between 1 and 268435456 and
// fits an int. A digest that starts with "00000ff" gives 256. The manifest is digested with
// version 0, as the real one is not known yet, and the built-in bundle is added because the
// manifest does not list it.
int VersionOf(const PackedContent& content) {
    Md5 digest;
    digest.Add(ContentManifestOf(content.files, 0));
    digest.Add(content.builtIn);
    return 1 + std::stoi(digest.Finish().substr(0, 7), nullptr, 16);
}

void WriteUpdateFolder(const Files& files, const std::filesystem::path& folder) {
    // The manifest comes after its files and before the removals, so that a server never lists what it lacks.
    for (const auto& [path, bytes] : files) {
        if (path != kContentManifest) engine::WriteFile(folder / path, bytes);
    }
    engine::WriteFile(folder / kContentManifest, files.at(kContentManifest));
    // Collected first, so that nothing is deleted from a folder while the iterator walks through
    // it.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !files.contains(entry.path().lexically_relative(folder)))
            stale.push_back(entry);
    }
    for (const std::filesystem::path& file : stale) std::filesystem::remove(file);
}

/// The game would refuse the whole manifest.
void RefuseUnusableNames(const Files& files) {
    for (const auto& [path, bytes] : files) {
        if (!IsPlainPath(path)) throw ContentError(path, {}, "it is no plain path");
        if (path == kContentManifest || PathHelper::IsGamesOwn(path))
            throw ContentError(path, {}, "it names what the game keeps for itself in its data folder");
    }
}

}  // namespace

PackedContent Pack(PackJob job) {
    const BundleLayout layout = TakeLayout(job);
    TakeLooseFiles(job, layout);
    const CompiledFiles compiled = Compile(job.sources, job.checks);
    Bundler bundler(layout, compiled);

    PackedContent content{std::move(job.looseFiles), bundler.BuiltInBundle()};
    bundler.AddTo(content.files, job.platform);
    // Runs before the content manifest is added, whose own name is among those refused.
    RefuseUnusableNames(content.files);
    content.version = job.version ? *job.version : VersionOf(content);
    content.files.emplace(kContentManifest, ContentManifestOf(content.files, content.version));
    return content;
}

// Lists the files in the order of their paths, with the size as text. The list cannot cover the
// manifest itself, so `Pack` calls this before adding it.
Bytes ContentManifestOf(const Files& files, int version) {
    Json::Members entries;
    for (const auto& [path, bytes] : files) {
        entries.push_back(
            {path, Json::Members{{"hash", Md5::Of(bytes)}, {"size", std::to_string(bytes.size())}}});
    }
    return ToBytes(Json(Json::Members{{"version", version}, {"files", std::move(entries)}}).ToText());
}

void Write(const PackedContent& content, const std::filesystem::path& folder) {
    // The built-in bundle is not in this folder; it goes into the package alone.
    WriteUpdateFolder(content.files, folder / "update");
    // Nearly all of it is bundles, which are compressed already.
    ZipWriter package;
    for (const auto& [path, bytes] : content.files)
        package.AddFile("assets/" + path, bytes, ZipWriter::Method::Store);
    package.AddFile(fmt::format("assets/{}", engine::BuiltInResources::kBundlePath), content.builtIn,
                    ZipWriter::Method::Store);
    engine::WriteFile(folder / "stockade.pkg", package.Finish());
}

}  // namespace pack
