#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/loading/bundle.h"
#include "engine/content/bundle_manifest.h"
#include "engine/motion/routine.h"

/// The registry of loaded bundles, which counts their references. Main thread only.
class Bundles {
public:
    /// Gives the folder of a bundle, or empty text to leave the answer to others.
    using OverrideDataPathDelegate = std::function<std::string(const std::string& bundleName)>;

    /// Reads the dependency manifest from the platform's bundle, and answers whether there is one.
    static bool Initialize(const std::string& path);
    /// The same; then `onComplete` gets the bundle "manifest". After a failure it is never called.
    static engine::Routine InitializeAsync(std::string path, std::function<void(Bundle&)> onComplete);

    /// The bundle with one more reference, and its dependencies; null without a manifest. A file that cannot
    /// be loaded gives a bundle with an error.
    static BundleHandle Load(const std::string& name) { return LoadWithDependencies(name, false); }
    static BundleHandle LoadAsync(const std::string& name) { return LoadWithDependencies(name, true); }
    static void Unload(Bundle& bundle) { bundle.Release(); }
    static void LoadDependencies(Bundle& bundle, const std::string& name, bool async);
    static void UnloadDependencies(Bundle& bundle);

    /// The bundle that stands for `name` among those with variants, or else `name`.
    static std::string RemapVariantName(const std::string& name);
    static std::string GetDataPath(const std::string& bundleName);

    /// Unloads the bundles that are done and unreferenced. Their dependencies follow in later calls.
    static void Update();
    /// Unloads every bundle, whatever its count.
    static void ClearCahe();

    /// The preferred variants, the best first.
    static inline std::vector<std::string> activeVariants;
    static inline std::string dataPath;
    static inline std::vector<OverrideDataPathDelegate> overrideBaseDownloadingURL;
    static inline std::optional<engine::BundleManifest> manifest;
    static inline std::map<std::string, BundleHandle> bundles;

private:
    static BundleHandle BeginInitialize(const std::string& path, bool async);
    static bool ReadManifest(Bundle& platformBundle);
    static BundleHandle LoadWithDependencies(const std::string& name, bool async);
    static BundleHandle LoadInternal(const std::string& name, bool isManifest, bool async);
    static void Remove(const BundleHandle& bundle);
};
