/*
 * Turns the queued entries into zip bytes through libzip, with no file on disk. libzip reads the
 * contents only when the archive is closed, and the result is then read back from the memory
 * source that it wrote to. Fixed times and modes keep the output repeatable.
 */
#include "engine/content/zip_writer.h"

#include <memory>

#include <sys/stat.h>
#include <zip.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

/// 1 January 1980, the first day that the format can name.
constexpr zip_uint16_t kFixedDate = 1 << 5 | 1;
constexpr zip_uint32_t kDeflateLevel = 6;

void AddEntry(zip_t* archive, const std::string& name, ByteView content, ZipWriter::Method method) {
    // The buffer is borrowed, not copied, so the content must stay in place until `zip_close` has
    // read it.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t added = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (added < 0) {
        // libzip takes the source over only when the add succeeds.
        zip_source_free(source);
        throw ArgumentError(name + ": " + zip_strerror(archive));
    }
    const auto index = static_cast<zip_uint64_t>(added);
    const bool deflate = method == ZipWriter::Method::Deflate;
    const zip_uint32_t mode = name.ends_with('/') ? S_IFDIR | 0755 : S_IFREG | 0644;
    zip_set_file_compression(archive, index, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             deflate ? kDeflateLevel : 0);
    zip_file_set_dostime(archive, index, 0, kFixedDate, 0);
    // The Unix mode sits in the upper 16 bits: 0100644 becomes 0x81A40000.
    zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, mode << 16);
}

Bytes ReadSource(zip_source_t* source) {
    zip_stat_t facts;
    if (zip_source_stat(source, &facts) != 0 || zip_source_open(source) != 0) {
        throw IoError("Cannot read the archive back");
    }
    Bytes bytes(facts.size);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

}  // namespace

void ZipWriter::AddFile(std::string name, Bytes content, Method method) {
    m_entries.push_back({std::move(name), std::move(content), method});
}

Bytes ZipWriter::Finish() const {
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> target(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(
        target ? zip_open_from_source(target.get(), ZIP_TRUNCATE, nullptr) : nullptr, zip_discard);
    if (!archive) throw IoError("Cannot begin an archive");
    // The archive owns one reference and closing drops it; this second one keeps the buffer alive
    // for `ReadSource`.
    zip_source_keep(target.get());

    for (const Entry& entry : m_entries) AddEntry(archive.get(), entry.name, entry.content, entry.method);
    if (zip_close(archive.get()) != 0) throw IoError(zip_strerror(archive.get()));
    // A successful close has already freed the archive, so `zip_discard` must not run on it; after
    // a failed close it must.
    static_cast<void>(archive.release());
    return ReadSource(target.get());
}

}  // namespace engine
