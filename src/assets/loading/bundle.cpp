/*
 * Loads one bundle file, either on the spot or in the background, and reads resources out of it.
 * Each reading method goes through Usable, which first brings in the dependencies and then the
 * bundle itself. For a background load this means waiting, since BundleAsync::assetBundle takes
 * over the pending result. Failures are kept as error text, and the reading methods then answer
 * nothing.
 */
#include "assets/loading/bundle.h"

#include <algorithm>
#include <utility>

#include "engine/content/package_reader.h"

void Bundle::Unload() {
    OnUnload();
    m_unloaded = true;
}

bool Bundle::IsReady() {
    // For a BundleAsync this is more than a question: isDone also takes over a finished read. The
    // dependencies are polled only after the bundle itself is done.
    return isDone() && std::ranges::all_of(dependencies, &Bundle::isDone);
}

bool Bundle::HasFailed() const {
    const auto failed = [](const BundleHandle& bundle) { return !bundle->error().empty(); };
    return !m_error.empty() || std::ranges::any_of(dependencies, failed);
}

engine::AssetBundle* Bundle::Usable() {
    // What its files refer to has to be there too, also when an asynchronous load asked for it first.
    for (const BundleHandle& dependency : dependencies) dependency->assetBundle();
    return assetBundle().get();
}

engine::Shared<engine::Resource> Bundle::LoadAsset(std::string_view assetName) {
    engine::AssetBundle* bundle = Usable();
    return bundle ? bundle->LoadAsset(assetName) : nullptr;
}

std::optional<engine::ResourceRequest> Bundle::LoadAssetAsync(std::string assetName) {
    if (!Usable()) return std::nullopt;
    // The job holds the bundle weakly. If the bundle is unloaded before the job runs, the job
    // answers null instead of keeping the content alive.
    return engine::ResourceRequest([weak = std::weak_ptr(m_assetBundle), assetName = std::move(assetName)] {
        const std::shared_ptr<engine::AssetBundle> bundle = weak.lock();
        return bundle ? bundle->LoadAsset(assetName) : nullptr;
    });
}

std::vector<engine::Shared<engine::Resource>> Bundle::LoadAllAssets() {
    engine::AssetBundle* bundle = Usable();
    return bundle ? bundle->LoadAllAssets() : std::vector<engine::Shared<engine::Resource>>();
}

void Bundle::OnLoad() {
    if (!path.empty()) m_assetBundle = engine::LoadBundleFile(path);
    if (!m_assetBundle) m_error = path + " LoadFromFile failed.";
}

bool BundleAsync::isDone() {
    if (m_request && m_request->IsDone()) assetBundle();
    return !m_request;
}

const std::shared_ptr<engine::AssetBundle>& BundleAsync::assetBundle() {
    if (m_request) {
        // The request is cleared as it is taken, so the result is taken once and isDone answers
        // true from here on, also after a failure.
        m_assetBundle = std::exchange(m_request, std::nullopt)->Take();
        if (!m_assetBundle) Fail();
    }
    return m_assetBundle;
}

void BundleAsync::OnLoad() {
    // With no request made, isDone is true at once and the error tells why.
    if (path.empty()) return Fail();
    m_request.emplace(path, [file = path] { return engine::ReadContentFile(file); });
}

void BundleAsync::OnUnload() {
    // A request left in place would let a later isDone or assetBundle put content back into an
    // unloaded bundle.
    m_request.reset();
    Bundle::OnUnload();
}
