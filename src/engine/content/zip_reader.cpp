/*
 * Wraps libzip to read archives from a file or from memory. Opening copies the directory into a
 * list of entries whose positions equal libzip's indices, and lookups and streams rely on that
 * match. Data is pulled through a `ZipStream`, which checks the length against the directory, and
 * libzip's failures become `ContentError`.
 */
#include "engine/content/zip_reader.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include <zip.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

/// A damaged directory can claim any size, so no more than this is set aside on its word.
constexpr uint64_t kMaxTrustedSize = 16 << 20;

zip_t* OpenSource(zip_source_t* source, zip_error_t& error, const std::string& name) {
    if (zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr) return archive;
    // An opened archive owns its source, but after a failed open it still has to be freed here.
    // Freeing null does nothing.
    zip_source_free(source);
    // Copied before the error is finished, because the text belongs to it.
    const std::string problem = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ContentError(name, {}, problem);
}

zip_t* OpenFile(const std::string& path) {
    // libzip says "no such file" of some damaged archives too.
    if (std::error_code unknown; !std::filesystem::exists(path, unknown)) {
        throw FileNotFoundError("Cannot read " + path + ": No such file");
    }
    zip_error_t error;
    zip_error_init(&error);
    return OpenSource(zip_source_file_create(path.c_str(), 0, -1, &error), error, path);
}

zip_t* OpenMemory(const Bytes& bytes, const std::string& name) {
    // libzip would take no bytes for an archive without entries.
    if (bytes.empty()) throw ContentError(name, {}, "Not a zip archive");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It is not copied either, so `bytes` must outlive
    // the archive.
    return OpenSource(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), error, name);
}

}  // namespace

ZipStream::ZipStream(zip_file* file, const std::string& archiveName, const ZipEntry& entry)
    : m_file(file, zip_fclose), m_archiveName(archiveName), m_entry(entry) {}

size_t ZipStream::Read(std::span<uint8_t> buffer) {
    const zip_int64_t count = zip_fread(m_file.get(), buffer.data(), buffer.size());
    if (count < 0) throw ContentError(m_archiveName, m_entry.name, zip_file_strerror(m_file.get()));
    m_position += static_cast<uint64_t>(count);
    // With a stated size of 10, reads of 10 and then 0 pass, while an end after 6 or a total of 12
    // throws. An empty `buffer` also yields 0, so it must not be passed while data is left.
    if (m_position > m_entry.size || (count == 0 && m_position < m_entry.size)) {
        throw ContentError(m_archiveName, m_entry.name, "its data is not of the stated size");
    }
    return static_cast<size_t>(count);
}

void ZipStream::CopyTo(const std::function<void(ByteView)>& write, std::span<uint8_t> buffer) {
    while (const size_t count = Read(buffer)) write(buffer.first(count));
}

// `m_name` is declared before `m_archive`, so it is already filled when `OpenFile` reads it.
ZipReader::ZipReader(std::string path) : m_name(std::move(path)), m_archive(OpenFile(m_name), zip_discard) {
    ReadDirectory();
}

ZipReader::ZipReader(Bytes archive, std::string name)
    : m_name(std::move(name)),
      m_memory(std::move(archive)),
      m_archive(OpenMemory(m_memory, m_name), zip_discard) {
    ReadDirectory();
}

void ZipReader::ReadDirectory() {
    const auto count = static_cast<size_t>(zip_get_num_entries(m_archive.get(), 0));
    for (size_t index = 0; index < count; ++index) {
        zip_stat_t facts;
        if (zip_stat_index(m_archive.get(), index, 0, &facts) != 0 || !facts.name) {
            throw ContentError(m_name, {}, zip_strerror(m_archive.get()));
        }
        // Nothing may be skipped or reordered here, since `Find` and `Open` use libzip's index as
        // the position in this vector.
        m_entries.push_back({facts.name, facts.size, index});
    }
}

const ZipEntry* ZipReader::Find(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(m_archive.get(), name.c_str(), 0);
    return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)];
}

ZipStream ZipReader::Open(const ZipEntry& entry) {
    zip_file_t* file = zip_fopen_index(m_archive.get(), entry.index, 0);
    if (!file) throw ContentError(m_name, entry.name, zip_strerror(m_archive.get()));
    // The stream keeps references, so it gets the reader's own entry rather than `entry`, which
    // may be a caller's short-lived copy.
    return {file, m_name, m_entries[entry.index]};
}

Bytes ZipReader::ReadAll(const ZipEntry& entry) {
    Bytes bytes;
    // An entry that claims 3 GB reserves just 16 MB; beyond that the vector grows with the data
    // that really arrives.
    bytes.reserve(std::min(entry.size, kMaxTrustedSize));
    std::array<uint8_t, 32768> buffer;
    Open(entry).CopyTo([&](ByteView piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); },
                       buffer);
    return bytes;
}

}  // namespace engine
