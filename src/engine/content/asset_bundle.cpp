/*
 * Serves the entries of a zip archive as shared resources, decoding each on first request and
 * caching it in its bundle. A bundle that opens successfully joins one process-wide list, and
 * searches across bundles walk that list from the back. `LoadAsset` runs the decode under a
 * console guard, and references met while decoding come back in through `FindFile`, so their
 * errors travel up to the same guard.
 */
#include "engine/content/asset_bundle.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/json_mapper.h"

namespace engine {
namespace {

/// Never destroyed, as bundles that statics hold leave it in any order.
std::vector<AssetBundle*>& LoadedBundles() {
    static auto& bundles = *new std::vector<AssetBundle*>;
    return bundles;
}

}  // namespace

AssetBundle::AssetBundle(Bytes file, std::string name) : m_archive(std::move(file), std::move(name)) {
    Open();
}

AssetBundle::AssetBundle(std::string path) : m_archive(std::move(path)) {
    Open();
}

void AssetBundle::Open() {
    const ZipEntry* header = m_archive.Find(std::string(kHeaderName));
    if (!header) throw ContentError(m_archive.Name(), {}, "it is not a bundle");
    JsonReader(m_archive.Name()).ParseVersioned(m_archive.ReadAll(*header), kVersion);
    for (const ZipEntry& entry : m_archive.Entries()) {
        // `Find` points into the same vector that `Entries` returns, so comparing addresses is
        // enough to leave the header out.
        if (&entry != header) m_paths.push_back(entry.name);
    }
    // This comes last because a constructor that throws runs no destructor, and the list would
    // keep a dangling pointer.
    LoadedBundles().push_back(this);
}

AssetBundle::~AssetBundle() {
    std::erase(LoadedBundles(), this);
}

const std::vector<AssetBundle*>& AssetBundle::Loaded() {
    return LoadedBundles();
}

Shared<Resource> AssetBundle::LoadFromAny(std::string_view name) {
    Shared<Resource> resource;
    for (size_t i = Loaded().size(); !resource && i-- > 0;) resource = Loaded()[i]->LoadAsset(name);
    return resource;
}

void AssetBundle::UnloadUnusedAssets() {
    // A count of 1 is the cache's own reference. A slot still being decoded holds null, whose
    // count is 0, so it stays.
    const auto isUnused = [](const auto& decoded) { return decoded.second.use_count() == 1; };
    // A resource that goes may have been the last user of others.
    for (size_t dropped = 1; dropped > 0;) {
        dropped = 0;
        for (AssetBundle* bundle : LoadedBundles()) dropped += std::erase_if(bundle->m_decoded, isUnused);
    }
}

Shared<Resource> AssetBundle::LoadAsset(std::string_view name) {
    const auto path = std::find_if(m_paths.begin(), m_paths.end(), [&](const std::string& candidate) {
        return candidate == name || FileNameOf(candidate) == name;
    });
    Shared<Resource> resource;
    if (path != m_paths.end()) Console::Guard(m_archive.Name(), [&] { resource = FindOwnFile(*path); });
    return resource;
}

std::vector<Shared<Resource>> AssetBundle::LoadAllAssets() {
    std::vector<Shared<Resource>> resources;
    for (const std::string& path : m_paths) {
        if (Shared<Resource> resource = LoadAsset(path)) resources.push_back(std::move(resource));
    }
    return resources;
}

Shared<Resource> AssetBundle::FindFile(std::string_view path) {
    Shared<Resource> resource = FindOwnFile(path);
    const std::vector<AssetBundle*>& bundles = LoadedBundles();
    // This bundle comes up again in the walk, where it merely answers null a second time.
    for (size_t i = bundles.size(); !resource && i-- > 0;) resource = bundles[i]->FindOwnFile(path);
    return resource;
}

Shared<Resource> AssetBundle::FindOwnFile(std::string_view path) {
    if (const auto known = m_decoded.find(path); known != m_decoded.end()) {
        // A null slot means that the decode of this file is still running further up the stack, as
        // when a refers to b and b back to a.
        if (!known->second) throw ContentError(path, {}, "its references lead back to itself");
        return known->second;
    }
    const ZipEntry* entry = m_archive.Find(std::string(path));
    if (!entry) return nullptr;
    // The slot must exist before decoding starts, or a cycle would recurse without end. Map
    // iterators stay valid while nested decodes insert their own slots.
    const auto slot = m_decoded.emplace(path, nullptr).first;
    try {
        return slot->second = DecodeResource({path, m_archive.ReadAll(*entry), *this});
    } catch (...) {
        // Without this, the next request would take the leftover null for a cycle instead of
        // trying again.
        m_decoded.erase(slot);
        throw;
    }
}

}  // namespace engine
