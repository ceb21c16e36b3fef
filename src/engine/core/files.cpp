#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

std::string Failure(std::string_view action, const std::string& path, int reason = errno) {
    return fmt::format("Cannot {} {}: {}", action, path, std::generic_category().message(reason));
}

}  // namespace

Bytes ReadFile(const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file && errno == ENOENT) throw FileNotFoundError(Failure("read", path));
    if (!file) throw IoError(Failure("read", path));

    std::error_code unknown;
    const uintmax_t expected = std::filesystem::file_size(path, unknown);
    Bytes bytes(unknown ? 1 : expected + 1);
    size_t size = 0;
    while ((size += std::fread(bytes.data() + size, 1, bytes.size() - size, file.get())) == bytes.size()) {
        bytes.resize(size * 2);
    }
    if (std::ferror(file.get())) throw IoError(Failure("read", path));
    bytes.resize(size);
    return bytes;
}

void WriteFile(const std::string& path, ByteView bytes) {
    ReplacementFile file(path);
    file.Write(bytes);
    file.Commit();
}

ReplacementFile::ReplacementFile(std::string destination)
    : m_destination(std::move(destination)), m_draft(m_destination + ".draft") {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(m_destination).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) throw IoError(Failure("write", m_destination, error.value()));
    m_descriptor = open(m_draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_descriptor < 0) throw IoError(Failure("write", m_destination));
}

ReplacementFile::~ReplacementFile() {
    if (m_descriptor >= 0) close(m_descriptor);
    if (!m_committed) unlink(m_draft.c_str());
}

void ReplacementFile::Write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) throw IoError(Failure("write", m_destination));
        if (written > 0) bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

void ReplacementFile::Commit() {
    m_committed = close(std::exchange(m_descriptor, -1)) == 0 &&
                  std::rename(m_draft.c_str(), m_destination.c_str()) == 0;
    if (!m_committed) throw IoError(Failure("write", m_destination));
}

}  // namespace engine
