#include "engine/content/load_requests.h"

#include "engine/content/package_reader.h"
#include "engine/core/console.h"

namespace engine {
namespace {

std::shared_ptr<AssetBundle> TryLoad(const std::string& name, const std::function<Bytes()>& read) {
    std::shared_ptr<AssetBundle> bundle;
    Console::Guard("Cannot load a bundle", [&] { bundle = std::make_shared<AssetBundle>(read(), name); });
    return bundle;
}

}  // namespace

BundleRequest::BundleRequest(std::string name, std::function<Bytes()> read)
    : m_name(std::move(name)), m_file(std::async(std::launch::async, std::move(read))) {}

std::shared_ptr<AssetBundle> BundleRequest::Take() {
    return TryLoad(m_name, [this] { return m_file.get(); });
}

std::shared_ptr<AssetBundle> LoadBundleFile(const std::string& path) {
    return TryLoad(path, [&] { return ReadContentFile(path); });
}

}  // namespace engine
