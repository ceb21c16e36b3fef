/*
 * Reads files out of one zip package that stays open between calls. A full path is split at
 * "!/assets/" into package file and entry name, the package is opened unless it is the current
 * one, and a callback then works on both while a mutex is held. The existence checks take the same
 * route, but turn exceptions into false.
 */
#include "engine/content/package_reader.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include <fmt/core.h>

#include "engine/content/zip_reader.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace engine {
namespace {

constexpr std::string_view kScheme = "jar:file://";
constexpr std::string_view kMark = "!/assets/";

std::mutex s_mutex;
std::optional<ZipReader> s_package;

ZipReader& Opened(std::string_view packageFile) {
    // The caller must hold `s_mutex`. Asking for another package destroys the current reader, and
    // with it the entries it handed out. If opening then fails, nothing is left open and the next
    // call tries again.
    if (!s_package || s_package->Name() != packageFile) s_package.emplace(std::string(packageFile));
    return *s_package;
}

/// Calls `use` with the package and the entry name that `fullPath` stands for.
template <class Use>
auto WithEntryName(std::string_view fullPath, Use use) {
    if (fullPath.starts_with(kScheme)) fullPath.remove_prefix(kScheme.size());
    const size_t mark = fullPath.find(kMark);
    if (mark == fullPath.npos) throw FileNotFoundError(fmt::format("{} is not inside a package", fullPath));
    // Held until `use` returns, as the reader serves one thread at a time and another call could
    // replace it. `use` must therefore not call back into `PackageReader`: the mutex is not
    // recursive.
    const std::scoped_lock lock(s_mutex);
    // The slash is at 1 in the mark, so 2 characters are skipped and "assets/" stays in the name:
    // "x.pkg!/assets/meta.json" gives "x.pkg" and "assets/meta.json".
    return use(Opened(fullPath.substr(0, mark)), std::string(fullPath.substr(mark + kMark.find('/') + 1)));
}

template <class Test>
bool Holds(std::string_view fullPath, Test test) {
    try {
        return WithEntryName(fullPath, test);
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

void PackageReader::Initialize(const std::string& packageFile) {
    const std::scoped_lock lock(s_mutex);
    Opened(packageFile);
}

void PackageReader::Close() {
    const std::scoped_lock lock(s_mutex);
    s_package.reset();
}

bool PackageReader::IsPackagePath(std::string_view path) {
    return path.find(kMark) != path.npos;
}

std::string PackageReader::PathOf(std::string_view packageFile, std::string_view name) {
    return fmt::format("{}{}{}{}", kScheme, packageFile, kMark, name);
}

bool PackageReader::FileExists(std::string_view fullPath) {
    return Holds(fullPath, [](ZipReader& package, const std::string& name) {
        const ZipEntry* entry = package.Find(name);
        return entry && !entry->IsFolder();
    });
}

bool PackageReader::FolderExists(std::string_view fullPath) {
    return Holds(fullPath, [](ZipReader& package, std::string name) {
        // The closing slash keeps "assets/ab.json" from counting as content of "assets/a". Testing
        // prefixes also finds folders that have no entry of their own.
        if (!name.ends_with('/')) name += '/';
        return std::any_of(package.Entries().begin(), package.Entries().end(),
                           [&](const ZipEntry& entry) { return entry.name.starts_with(name); });
    });
}

Bytes PackageReader::ReadFile(std::string_view fullPath) {
    return WithEntryName(fullPath, [&](ZipReader& package, const std::string& name) {
        const ZipEntry* entry = package.Find(name);
        if (!entry || entry->IsFolder()) {
            throw FileNotFoundError(fmt::format("Cannot read {}: No such file in the package", fullPath));
        }
        return package.ReadAll(*entry);
    });
}

Bytes ReadContentFile(const std::string& path) {
    return PackageReader::IsPackagePath(path) ? PackageReader::ReadFile(path) : ReadFile(path);
}

}  // namespace engine
