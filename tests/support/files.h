#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/content/zip_writer.h"
#include "engine/core/files.h"
#include "engine/core/random.h"

namespace support {

/// Files' texts by their paths.
using Texts = std::map<std::string, std::string>;

inline std::string ReadText(const std::string& path) {
    return std::string(engine::AsText(engine::ReadFile(path)));
}

inline void WriteText(const std::string& path, std::string_view text) {
    engine::WriteFile(path, engine::AsBytes(text));
}

/// Every file below a folder, by its path from there.
inline Texts ReadFolder(const std::filesystem::path& folder) {
    Texts files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = ReadText(entry.path());
    }
    return files;
}

/// The folder and every entry below it, each with its kind, size and time of change: a write anywhere shows.
inline std::vector<std::string> ListingOf(const std::filesystem::path& folder) {
    const auto line = [&](const std::filesystem::directory_entry& entry) {
        const bool isFile = entry.is_regular_file();
        return fmt::format("{} {} {} {}", entry.path().lexically_relative(folder).string(),
                           isFile ? "file" : "other", isFile ? entry.file_size() : 0,
                           entry.last_write_time().time_since_epoch().count());
    };
    std::vector<std::string> lines{line(std::filesystem::directory_entry(folder))};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        lines.push_back(line(entry));
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// An archive of the entries in this order. A name that ends with "/" is a folder.
inline std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    engine::ZipWriter zip;
    for (const auto& [name, text] : entries) zip.AddFile(name, engine::ToBytes(text));
    return std::string(engine::AsText(zip.Finish()));
}

/// Bytes in which a piece out of place shows.
inline std::string Noise(size_t size, uint64_t seed = 1) {
    engine::Random random(seed);
    std::string bytes(size, 0);
    for (char& byte : bytes) byte = static_cast<char>(random.Range(0, 256));
    return bytes;
}

/// Stands in for the disk's syncs until the end of the test, and hands each to `record` instead: the path,
/// and whether it names a folder.
inline void RecordSyncs(std::function<void(const std::string& path, bool folder)> record) {
    struct Recorder final : engine::DiskSync {
        void SyncData(int /*descriptor*/, const std::string& path) override { record(path, false); }
        void SyncFolder(int /*descriptor*/, const std::string& path) override { record(path, true); }

        std::function<void(const std::string&, bool)> record;
    };
    auto recorder = std::make_unique<Recorder>();
    recorder->record = std::move(record);
    engine::DiskSync::Install(std::move(recorder));
}

}  // namespace support
