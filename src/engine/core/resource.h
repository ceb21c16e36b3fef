#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"

namespace engine {

/// A resource lives as long as anything uses it.
template <class T>
using Shared = std::shared_ptr<T>;

/// Base of what many objects share: meshes, materials, sprites, clips, templates.
class Resource {
public:
    virtual ~Resource() = default;

    /// For one read from a file, the file's name up to its first dot.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// The part that the path "file#name" stands for, or null.
    virtual Shared<Resource> FindPart(std::string_view /*name*/) const { return nullptr; }

private:
    std::string m_name;
};

/// What a file of no registered format is read as.
class TextAsset : public Resource {
public:
    explicit TextAsset(Bytes content) : bytes(std::move(content)) {}

    std::string_view Text() const { return AsText(bytes); }

    Bytes bytes;
};

/// Turns the paths by which content files name each other into resources.
class ResourceResolver {
public:
    virtual ~ResourceResolver() = default;

    /// Takes "folder/file", "folder/file#part" or "builtin:name". Answers null when there is no such
    /// resource, and throws `ContentError` when its file is malformed.
    Shared<Resource> Find(std::string_view path);

    /// As `Find`, and null also for a resource that is no `T`.
    template <class T>
    Shared<T> Find(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Find(path));
    }

protected:
    /// The resource of a whole file, the same one for as long as it is in use, or null.
    virtual Shared<Resource> FindFile(std::string_view path) = 0;
};

/// One file on its way to becoming a resource.
struct ResourceSource {
    std::string_view path;
    ByteView bytes;
    ResourceResolver& resolver;
};

struct ResourceFormat {
    /// The end of the file's name, such as ".model.json". The longest match wins.
    std::string suffix;
    std::function<Shared<Resource>(const ResourceSource&)> decode;
    /// Optional: slow work that is done once, when content is packed. `decode` takes the source and this
    /// result alike.
    std::function<Bytes(const ResourceSource&)> bake;
};

/// Replaces an earlier format of the same suffix.
void RegisterResourceFormat(ResourceFormat format);
/// The format of a file, or null.
const ResourceFormat* FindResourceFormat(std::string_view path);
/// Reads and names the resource. Every failure is a `ContentError` that names the file.
Shared<Resource> DecodeResource(const ResourceSource& source);

/// Offers "builtin:name". It is made on first use and then kept.
void RegisterBuiltinResource(std::string name, std::function<Shared<Resource>()> make);
/// Takes the name without "builtin:"; null when it is not registered.
Shared<Resource> FindBuiltinResource(std::string_view name);

/// Reads resources from source folders, the first that has the file winning, and keeps them while it lives.
class FolderResolver : public ResourceResolver {
public:
    explicit FolderResolver(std::vector<std::string> folders = {}) : m_folders(std::move(folders)) {}

protected:
    Shared<Resource> FindFile(std::string_view path) override;

private:
    std::vector<std::string> m_folders;
    /// Null while the file is being read.
    std::map<std::string, Shared<Resource>, std::less<>> m_loaded;
};

}  // namespace engine
