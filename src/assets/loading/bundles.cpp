/*
 * Keeps the loaded bundles by name and counts who uses them. The platform's bundle is loaded
 * first, because its manifest supplies the hashes, dependencies and variants that the other loads
 * ask for. A load remaps the name to a variant, finds or creates the entry and, for a new entry,
 * loads its dependencies the same way. Releasing only lowers a count; Update later removes what is
 * done and unreferenced.
 */
#include "assets/loading/bundles.h"

#include <algorithm>

#include "engine/core/console.h"
#include "framework/data/path_helper.h"

namespace {

constexpr const char* kManifestVersion = "01000000000000000000000000000000";

std::string_view BaseOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

// "ui.hd" gives "hd", and "ui.hd.x" gives "hd" too. A name without a dot gives itself, since npos
// + 1 wraps round to 0.
std::string_view VariantOf(std::string_view name) {
    return BaseOf(name.substr(name.find('.') + 1));
}

}  // namespace

bool Bundles::Initialize(const std::string& path) {
    return ReadManifest(*BeginInitialize(path, false));
}

engine::Routine Bundles::InitializeAsync(std::string path, std::function<void(Bundle&)> onComplete) {
    const BundleHandle platformBundle = BeginInitialize(path, true);
    while (!platformBundle->isDone()) co_await engine::Wait::NextFrame();
    if (!ReadManifest(*platformBundle)) co_return;
    // Cannot be null here, since ReadManifest has just set the manifest that loads depend on.
    const BundleHandle assetManifest = LoadAsync("manifest");
    while (!assetManifest->isDone()) co_await engine::Wait::NextFrame();
    if (assetManifest->error().empty() && onComplete) onComplete(*assetManifest);
}

BundleHandle Bundles::BeginInitialize(const std::string& path, bool async) {
    activeVariants.clear();
    dataPath = path;
    // Goes straight to LoadInternal: LoadWithDependencies would answer null as long as there is no
    // manifest.
    return LoadInternal(Utility::GetPlatformName(), true, async);
}

bool Bundles::ReadManifest(Bundle& platformBundle) {
    const auto file = std::dynamic_pointer_cast<engine::TextAsset>(
        platformBundle.LoadAsset(engine::BundleManifest::kAssetName));
    // The assignment happens only after Parse has returned, so an exception from it leaves the
    // previous manifest in place.
    return file && engine::Console::Guard(platformBundle.path,
                                          [&] { manifest = engine::BundleManifest::Parse(file->bytes); });
}

BundleHandle Bundles::LoadWithDependencies(const std::string& name, bool async) {
    return manifest ? LoadInternal(RemapVariantName(name), false, async) : nullptr;
}

BundleHandle Bundles::LoadInternal(const std::string& name, bool isManifest, bool async) {
    // This reference stays valid while the dependencies add entries of their own, because a
    // std::map does not move its elements.
    BundleHandle& bundle = bundles[name];
    if (!bundle) {
        bundle = async ? std::make_shared<BundleAsync>() : std::make_shared<Bundle>();
        bundle->path = PathHelper::FullPathForFileName(name).FullPath;
        bundle->version = isManifest ? kManifestVersion : manifest->HashOf(name);
        bundle->name = name;
        bundle->Load();
        // Dependencies are taken once, when the entry is created. If A needs B and A is loaded
        // twice, A has two references and B has one.
        if (!isManifest) LoadDependencies(*bundle, name, async);
    }
    bundle->Retain();
    return bundle;
}

void Bundles::LoadDependencies(Bundle& bundle, const std::string& name, bool async) {
    if (!manifest) return;
    for (const std::string& dependency : manifest->AllDependencies(name)) {
        bundle.dependencies.push_back(LoadWithDependencies(dependency, async));
    }
}

void Bundles::UnloadDependencies(Bundle& bundle) {
    // The list is emptied first, so each reference is given back just once.
    for (const BundleHandle& dependency : std::exchange(bundle.dependencies, {})) dependency->Release();
}

// Compares base names only, so a request for one variant may well end at another. With "hd" before
// "sd" in activeVariants, "ui.sd" becomes "ui.hd" when both exist.
std::string Bundles::RemapVariantName(const std::string& name) {
    if (!manifest) return name;
    std::vector<std::string> candidates = manifest->BundlesWithVariant();
    std::erase_if(candidates,
                  [&](const std::string& candidate) { return BaseOf(candidate) != BaseOf(name); });
    if (candidates.empty()) return name;

    const auto rank = [](const std::string& candidate) {
        // The position in activeVariants is the rank, and a variant that is not listed ranks last.
        // Among equals min_element keeps the first candidate.
        return std::ranges::find(activeVariants, VariantOf(candidate));
    };
    const std::string& chosen = *std::ranges::min_element(candidates, {}, rank);
    if (rank(chosen) == activeVariants.end()) {
        engine::Console::Warning(
            "Ambigious asset bundle variant chosen because there was no matching active variant: " + chosen);
    }
    return chosen;
}

std::string Bundles::GetDataPath(const std::string& bundleName) {
    // The first hook with a non-empty answer wins, so the order of registration matters.
    for (const OverrideDataPathDelegate& hook : overrideBaseDownloadingURL) {
        if (std::string path = hook(bundleName); !path.empty()) return path;
    }
    return dataPath;
}

void Bundles::Update() {
    // Collected first, because Remove erases from the map and would invalidate the iteration. A
    // bundle still being read stays until it is done, even without references; asking isDone here
    // also moves background loads forward.
    std::vector<BundleHandle> unused;
    for (const auto& [name, bundle] : bundles) {
        if (bundle->isDone() && bundle->references <= 0) unused.push_back(bundle);
    }
    std::ranges::for_each(unused, Remove);
}

// Passes Remove a handle of its own: a reference to the map's element would dangle once the entry
// is erased.
void Bundles::ClearCahe() {
    while (!bundles.empty()) Remove(BundleHandle(bundles.begin()->second));
}

void Bundles::Remove(const BundleHandle& bundle) {
    bundles.erase(bundle->name);
    bundle->Unload();
    // In ClearCahe a dependency may have been unloaded already. The handle in the list still keeps
    // its object alive, so the release has a target.
    UnloadDependencies(*bundle);
}
