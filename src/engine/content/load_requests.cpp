/*
 * Loads bundles so that a failure ends as a console message and a null pointer. A request reads
 * bytes on another thread, but builds the bundle in `Take`, on the caller's.
 */
#include "engine/content/load_requests.h"

#include "engine/content/package_reader.h"
#include "engine/core/console.h"

namespace engine {
namespace {

template <class Load>
std::shared_ptr<AssetBundle> TryLoad(Load load) {
    std::shared_ptr<AssetBundle> bundle;
    Console::Guard("Cannot load a bundle", [&] { bundle = load(); });
    return bundle;
}

}  // namespace

BundleRequest::BundleRequest(std::string name, std::function<Bytes()> read)
    : m_name(std::move(name)), m_file(std::async(std::launch::async, std::move(read))) {}

std::shared_ptr<AssetBundle> BundleRequest::Take() {
    // `get` rethrows here, inside the guard, what the read threw. It also uses up the future, so
    // `Take` works once.
    return TryLoad([this] { return std::make_shared<AssetBundle>(m_file.get(), m_name); });
}

std::shared_ptr<AssetBundle> LoadBundleFile(const std::string& path) {
    return TryLoad([&] {
        if (!PackageReader::IsPackagePath(path)) return std::make_shared<AssetBundle>(path);
        return std::make_shared<AssetBundle>(PackageReader::ReadFile(path), path);
    });
}

}  // namespace engine
