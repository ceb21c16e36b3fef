/*
 * Turns the path by which content names a resource into a shared object. A path is split by its
 * prefix or `#`, then a whole file is looked up in the resolver's cache, read, and decoded by the
 * format whose suffix fits best. The decoder receives the resolver too, so loading one file may
 * load others through the same cache before it returns. Formats and builtins sit in two tables
 * shared by the whole process, which no lock guards.
 */
#include "engine/core/resource.h"

#include <filesystem>

#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace engine {
namespace {

constexpr std::string_view kBuiltinPrefix = "builtin:";

struct Builtin {
    std::function<Shared<Resource>()> make;
    Shared<Resource> made;
};

auto& Formats() {
    static std::map<std::string, ResourceFormat, std::less<>> formats;
    return formats;
}

auto& Builtins() {
    static std::map<std::string, Builtin, std::less<>> builtins;
    return builtins;
}

std::string Stem(std::string_view path) {
    // Without a slash `rfind` gives npos, and adding 1 wraps it to 0, so the whole path is the
    // name. "props/crate.model.json" yields "crate".
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return std::string(name.substr(0, name.find('.')));
}

}  // namespace

Shared<Resource> ResourceResolver::Find(std::string_view path) {
    if (path.starts_with(kBuiltinPrefix)) return FindBuiltinResource(path.substr(kBuiltinPrefix.size()));
    const size_t mark = path.find('#');
    const Shared<Resource> whole = FindFile(path.substr(0, mark));
    return whole && mark != path.npos ? whole->FindPart(path.substr(mark + 1)) : whole;
}

void RegisterResourceFormat(ResourceFormat format) {
    ResourceFormat& entry = Formats()[format.suffix];
    entry = std::move(format);
}

const ResourceFormat* FindResourceFormat(std::string_view path) {
    const ResourceFormat* best = nullptr;
    for (const auto& [suffix, format] : Formats()) {
        // The map is in alphabetical order, so lengths must be compared: "a.model.json" fits both
        // ".json" and ".model.json" and gets the latter.
        if (path.ends_with(suffix) && (!best || suffix.size() > best->suffix.size())) best = &format;
    }
    return best;
}

Shared<Resource> DecodeResource(const ResourceSource& source) {
    try {
        const ResourceFormat* format = FindResourceFormat(source.path);
        Shared<Resource> resource =
            format ? format->decode(source)
                   : std::make_shared<TextAsset>(Bytes(source.bytes.begin(), source.bytes.end()));
        if (resource->Name().empty()) resource->SetName(Stem(source.path));
        return resource;
    } catch (const ContentError&) {
        // Passes unchanged, so that a failure in a nested file keeps that file's name.
        throw;
    } catch (const std::exception& failure) {
        throw ContentError(source.path, {}, failure.what());
    }
}

void RegisterBuiltinResource(std::string name, std::function<Shared<Resource>()> make) {
    Builtins()[std::move(name)].make = std::move(make);
}

Shared<Resource> FindBuiltinResource(std::string_view name) {
    const auto found = Builtins().find(name);
    if (found == Builtins().end()) return nullptr;
    Builtin& builtin = found->second;
    if (!builtin.made) {
        builtin.made = builtin.make();
        if (builtin.made && builtin.made->Name().empty()) builtin.made->SetName(found->first);
    }
    return builtin.made;
}

Shared<Resource> FolderResolver::FindFile(std::string_view path) {
    if (const auto known = m_loaded.find(path); known != m_loaded.end()) {
        if (!known->second) throw ContentError(path, {}, "its references lead back to itself");
        return known->second;
    }
    for (const std::string& folder : m_folders) {
        const std::string file = folder + "/" + std::string(path);
        if (std::error_code missing; !std::filesystem::is_regular_file(file, missing)) continue;
        // The null entry goes in before decoding, so a nested request for this path meets it and
        // throws above instead of recursing forever. Nested inserts leave map iterators valid.
        const auto entry = m_loaded.emplace(path, nullptr).first;
        try {
            return entry->second = DecodeResource({path, ReadFile(file), *this});
        } catch (...) {
            // Without this, a retry would find the null entry and report a cycle.
            m_loaded.erase(entry);
            throw;
        }
    }
    return nullptr;
}

}  // namespace engine
