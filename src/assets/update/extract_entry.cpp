#include "assets/update/extract_entry.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/thread_pool.h"

void ExtractEntry(engine::ZipReader& archive, const engine::ZipEntry& entry, const std::string& target,
                  std::span<uint8_t> buffer) {
    engine::ReplacementFile file(target);
    const auto write = [&](engine::ByteView piece) {
        if (engine::ThreadPool::Shared().IsStopping()) throw engine::IoError("The application is quitting");
        file.Write(piece);
    };
    archive.Open(entry).CopyTo(write, buffer);
    file.Commit();
}
