// The asset layers' process-wide state, which no test is to leave changed.

#include "assets/loading/asset_bundle_manager.h"
#include "assets/loading/assets.h"
#include "assets/loading/bundles.h"
#include "assets/update/update_center.h"
#include "support/kept_state.h"

namespace {

/// The bundles, assets and build infos of a test lie in its own folder, which goes with it.
struct Caches : AssetBundleManager {
    static bool Keep() {
        return support::KeepValuesOf(Bundles::activeVariants, Bundles::dataPath,
                                     Bundles::overrideBaseDownloadingURL, Bundles::manifest, Bundles::bundles,
                                     Assets::manifest, Assets::assets, s_loadedAssets, s_loadedTexture,
                                     s_buildInfos, s_resPathCache) &&
               support::TidyAfterEachTest([] {
                   Assets::RemoveAllIgnore();
                   UpdateCenter::DestroyInstance();
               });
    }
};

const bool kCachesAreKept = Caches::Keep();

}  // namespace
