#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bytes.h"

struct zip;
struct zip_file;

namespace engine {

struct ZipEntry {
    std::string name;
    /// What the archive claims; reading the entry checks it.
    uint64_t size = 0;
    size_t index = 0;

    /// Some tools write a name with "\" between its parts.
    bool IsFolder() const { return name.ends_with('/') || name.ends_with('\\'); }
};

/// The data of one entry, which must not outlive its reader.
class ZipStream {
public:
    /// Answers how much of `buffer` was filled, and 0 at the end. Damaged data throws `ContentError`, at the
    /// latest in place of that 0.
    size_t Read(std::span<uint8_t> buffer);
    /// Hands everything that is left to `write`, in pieces no larger than `buffer`.
    void CopyTo(const std::function<void(ByteView)>& write, std::span<uint8_t> buffer);

private:
    friend class ZipReader;

    ZipStream(zip_file* file, const std::string& archiveName, const ZipEntry& entry);

    std::unique_ptr<zip_file, int (*)(zip_file*)> m_file;
    const std::string& m_archiveName;
    const ZipEntry& m_entry;
    uint64_t m_position = 0;
};

/// An open zip archive, for one thread at a time. One that is damaged throws `ContentError`.
class ZipReader {
public:
    /// Throws `FileNotFoundError` when there is no such file.
    explicit ZipReader(std::string path);
    /// Reads an archive that is in memory; errors call it `name`.
    ZipReader(Bytes archive, std::string name);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::string& Name() const { return m_name; }
    /// In archive order.
    const std::vector<ZipEntry>& Entries() const { return m_entries; }
    /// The entry of that name, or null.
    const ZipEntry* Find(const std::string& name) const;

    ZipStream Open(const ZipEntry& entry);
    Bytes ReadAll(const ZipEntry& entry);

private:
    void ReadDirectory();

    std::string m_name;
    Bytes m_memory;
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
    std::vector<ZipEntry> m_entries;
};

}  // namespace engine
