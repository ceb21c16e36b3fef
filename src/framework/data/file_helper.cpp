#include "framework/data/file_helper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/core.h>
#include <fnmatch.h>
#include <xxhash.h>

#include "engine/content/package_reader.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "framework/core/log.h"
#include "framework/data/string_helper.h"

namespace {

namespace fs = std::filesystem;
using engine::PackageReader;
using Zol::StringHelper;

constexpr size_t kCopyChunkSize = 64 * 1024;

template <class Work>
auto ThrowingIoError(Work work) {
    try {
        return work();
    } catch (const fs::filesystem_error& failure) {
        throw engine::IoError("Cannot change " + failure.path1().string() + ": " + failure.code().message());
    }
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsFileOnDisk(const std::string& path) {
    std::error_code meansNo;
    return fs::is_regular_file(path, meansNo);
}

bool IsFolderOnDisk(const std::string& path) {
    std::error_code meansNo;
    return fs::is_directory(path, meansNo);
}

void CopyOnDisk(const std::string& source, const std::string& target) {
    if (!IsFileOnDisk(source)) {
        throw engine::FileNotFoundError(fmt::format("Cannot copy {}: no such file", source));
    }
    std::ifstream input(source, std::ios::binary);
    engine::ReplacementFile output(target);
    std::string chunk(kCopyChunkSize, '\0');
    while (input) {
        input.read(chunk.data(), std::ssize(chunk));
        output.Write(engine::AsBytes(chunk).first(input.gcount()));
    }
    if (input.bad() || !input.eof()) throw engine::IoError("Cannot read " + source);
    output.Commit();
}

/// Listed in full before the caller changes anything, and in one order on every file system.
template <class Iterator>
std::vector<fs::directory_entry> Listing(const std::string& folder) {
    std::vector<fs::directory_entry> entries{Iterator(folder), Iterator()};
    std::sort(entries.begin(), entries.end());
    return entries;
}

uint32_t HashOf(engine::ByteView bytes) {
    return XXH32(bytes.data(), bytes.size(), 0);
}

}  // namespace

bool FileHelper::IsAndroidStreamingAssets(std::string_view path) {
    return PackageReader::IsPackagePath(path);
}

bool FileHelper::IsFileExist(const std::string& path) {
    return IsAndroidStreamingAssets(path) ? PackageReader::FileExists(path) : IsFileOnDisk(path);
}

bool FileHelper::IsFolderExits(const std::string& path) {
    return IsAndroidStreamingAssets(path) ? PackageReader::FolderExists(path) : IsFolderOnDisk(path);
}

std::string FileHelper::GetSuffix(std::string_view name) {
    return Contains(name, ".") ? StringHelper::ToLower(StringHelper::GetLastStr(name, ".")) : "";
}

std::string FileHelper::GetFilePath(std::string_view path) {
    return Contains(path, "/") ? std::string(path.substr(0, path.rfind('/'))) : "";
}

std::string FileHelper::GetFileName(std::string_view path) {
    return StringHelper::GetLastStr(path, "/");
}

std::string FileHelper::WithSlashes(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

engine::Bytes FileHelper::ReadFile(const std::string& path) {
    try {
        return engine::ReadContentFile(path);
    } catch (const engine::Exception&) {
        return {};
    }
}

bool FileHelper::WriteFile(engine::ByteView bytes, const std::string& path) {
    try {
        engine::WriteFile(path, bytes);
        return true;
    } catch (const engine::IoError&) {
        return false;
    }
}

void FileHelper::WriteToFile(const std::string& path, std::string_view text) {
    engine::WriteFile(path, engine::AsBytes(text));
}

void FileHelper::CopyFile(const std::string& source, const std::string& target) {
    if (!IsAndroidStreamingAssets(source)) return CopyOnDisk(source, target);
    const engine::Bytes bytes = PackageReader::ReadFile(source);
    Log::InfoFormat("安卓包内文件释放 {0} {1} len:{2}", source, target, bytes.size());
    engine::WriteFile(target, bytes);
}

bool FileHelper::MoveFileSync(const std::string& source, const std::string& dest) {
    if (!IsFileOnDisk(source)) return false;
    // The new name is not to outlast a power cut that the bytes would not.
    engine::SyncFileData(source);
    std::error_code error;
    fs::rename(source, dest, error);
    if (error == std::errc::cross_device_link) {
        CopyOnDisk(source, dest);
        fs::remove(source, error);
    }
    if (error) throw engine::IoError(fmt::format("Cannot move {} to {}: {}", source, dest, error.message()));
    engine::NoteFolderChanged(source);
    engine::NoteFolderChanged(dest);
    return true;
}

bool FileHelper::DeleteFileSync(const std::string& path) {
    if (!IsFileOnDisk(path) || !ThrowingIoError([&] { return fs::remove(path); })) return false;
    engine::NoteFolderChanged(path);
    return true;
}

bool FileHelper::DelFile(const std::string& path) {
    std::error_code meansNo;
    if (!IsFileOnDisk(path) || !fs::remove(path, meansNo)) return false;
    engine::NoteFolderChanged(path);
    return true;
}

bool FileHelper::DelDir(const std::string& path) {
    if (!IsFolderOnDisk(path)) return false;
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

bool FileHelper::CreateNewFolder(const std::string& path) {
    if (IsFolderOnDisk(path)) return false;
    engine::MakeFolders(path);
    return true;
}

bool FileHelper::CreateNewFolder(const std::string& parent, const std::string& name) {
    return CreateNewFolder(parent + "/" + name);
}

void FileHelper::MakeWayFor(const std::string& parent, std::string_view name, bool isFolder) {
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.has_root_path() || (!relative.empty() && *relative.begin() == "..")) {
        throw engine::ArgumentError(fmt::format("{} lies outside {}", name, parent));
    }
    fs::path path = parent;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        if (part->empty() || *part == ".") continue;
        path /= *part;
        const bool isFolderThere = isFolder || std::next(part) != relative.end();
        if (!(isFolderThere ? IsFileOnDisk(path) : IsFolderOnDisk(path))) continue;
        if (!LiesInside(parent, path)) {
            throw engine::IoError(fmt::format("Cannot make way for {}: {} lies outside {} behind a link",
                                              name, path.string(), parent));
        }
        if (isFolderThere) {
            DeleteFileSync(path);
        } else {
            ThrowingIoError([&] { return fs::remove_all(path); });
            engine::NoteFolderChanged(path);
        }
    }
    CreateNewFolder(isFolder ? path : path.parent_path());
}

bool FileHelper::LiesInside(const std::string& folder, const std::string& path) {
    std::error_code error;
    const fs::path top = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) return false;
    const fs::path entry = fs::absolute(path, error);
    const fs::path resolved = fs::weakly_canonical(entry.parent_path(), error) / entry.filename();
    const fs::path relative = resolved.lexically_relative(top);
    return !error && !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool FileHelper::CheckFolderInParent(const std::string& parent, const std::string& name) {
    return IsFolderExits(parent + "/" + name);
}

std::vector<FileHelper::FileInfo> FileHelper::GetAllFileNames(const std::string& path,
                                                              const std::string& pattern) {
    if (!IsFolderOnDisk(path)) return {};
    return ThrowingIoError([&] {
        std::vector<FileInfo> files;
        for (const fs::directory_entry& entry : Listing<fs::recursive_directory_iterator>(path)) {
            const std::string name = entry.path().filename();
            // By convention "*.*" also takes the names that have no dot.
            const bool fits = pattern == "*.*" || fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
            if (!fits || !entry.is_regular_file()) continue;
            files.push_back({name, fs::absolute(entry), static_cast<int64_t>(entry.file_size())});
        }
        return files;
    });
}

std::vector<std::string> FileHelper::GetFolders(const std::string& path) {
    return ThrowingIoError([&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : Listing<fs::directory_iterator>(path)) {
            if (entry.is_directory()) names.push_back(entry.path().filename());
        }
        return names;
    });
}

int64_t FileHelper::DirSize(const std::string& folder) {
    int64_t size = 0;
    for (const FileInfo& file : GetAllFileNames(folder, "*")) size += file.Length;
    return size;
}

void FileHelper::CopyDir(const std::string& source, const std::string& target) {
    ThrowingIoError([&] {
        const auto entries = Listing<fs::recursive_directory_iterator>(source);
        fs::create_directories(target);
        for (const fs::directory_entry& entry : entries) {
            const fs::path copy = target / entry.path().lexically_relative(source);
            if (entry.is_directory()) fs::create_directories(copy);
            if (entry.is_regular_file()) CopyOnDisk(entry.path(), copy);
        }
    });
}

bool FileHelper::ClearDirectory(const std::string& path) {
    // An empty name would stand for the whole persistent folder.
    if (path.empty()) return false;
    const std::string persistent = engine::Application::PersistentFolder();
    const bool isPersistent = Contains(path, persistent);
    if (!isPersistent && Contains(path, engine::Application::DataFolder())) return false;

    const std::string folder = isPersistent || IsFolderOnDisk(path) ? path : persistent + "/" + path;
    if (!IsFolderOnDisk(folder)) return false;
    ThrowingIoError([&] {
        for (const fs::directory_entry& entry : Listing<fs::directory_iterator>(folder)) {
            fs::remove_all(entry);
        }
    });
    return true;
}

std::string FileHelper::XXHash(const std::string& path) {
    return fmt::format("{:08x}", HashOf(ReadFile(path)));
}

std::string FileHelper::XXHash(engine::ByteView bytes) {
    return std::to_string(HashOf(bytes));
}
