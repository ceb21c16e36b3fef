#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

constexpr std::string_view kScratchMark = "\\draft";

std::string Failure(std::string_view action, const std::string& path, int reason = errno) {
    return fmt::format("Cannot {} {}: {}", action, path, std::generic_category().message(reason));
}

enum class Claim { kOurs, kHeld, kGone };

/// Whether the open scratch file is now this writer's: no other writer holds it, and it still has the name.
Claim ClaimOf(int descriptor, const std::string& scratch) {
    // Without locks, as on some file systems, the name is taken over as if its writer had gone.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return Claim::kHeld;
    struct stat opened {};
    struct stat named {};
    const bool same = fstat(descriptor, &opened) == 0 && lstat(scratch.c_str(), &named) == 0 &&
                      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    return same ? Claim::kOurs : Claim::kGone;
}

/// Opens, empty, the first scratch name of `destination` that no writer holds, and holds it. Answers -1 with
/// errno set when it cannot.
int OpenScratch(const std::string& destination, std::string& scratch) {
    // Only writers that keep renaming the name away, or a file system that answers against itself, use them
    // up.
    constexpr int kTries = 1000;
    for (int slot = 0, tries = 0; tries < kTries; ++tries) {
        scratch = destination + std::string(kScratchMark) + (slot > 0 ? fmt::format("-{}", slot) : "");
        const int descriptor = open(scratch.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0) return -1;
        const Claim claim = ClaimOf(descriptor, scratch);
        if (claim == Claim::kOurs && ftruncate(descriptor, 0) == 0) return descriptor;
        const int reason = errno;
        close(descriptor);
        if (claim == Claim::kOurs) {
            errno = reason;
            return -1;
        }
        // A name that its writer renamed while this one looked is opened again.
        if (claim == Claim::kHeld) ++slot;
    }
    errno = EAGAIN;
    return -1;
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

bool IsScratchName(std::string_view path) {
    const size_t name = path.rfind('/');
    return path.find('\\', name == path.npos ? 0 : name) != path.npos;
}

ReplacementFile::ReplacementFile(std::string destination) : m_destination(std::move(destination)) {
    if (IsScratchName(m_destination)) {
        throw IoError(
            fmt::format("Cannot write {}: a \"\\\" in a file's name marks a scratch file", m_destination));
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(m_destination).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) throw IoError(Failure("write", m_destination, error.value()));
    m_descriptor = OpenScratch(m_destination, m_scratch);
    if (m_descriptor < 0) throw IoError(Failure("write", m_destination));
}

ReplacementFile::~ReplacementFile() {
    if (m_descriptor < 0) return;
    // Before the lock goes with the descriptor, so that no other writer has taken the name over.
    if (!m_committed) unlink(m_scratch.c_str());
    close(m_descriptor);
}

void ReplacementFile::Write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) throw IoError(Failure("write", m_destination));
        if (written > 0) bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

void ReplacementFile::Commit() {
    if (std::rename(m_scratch.c_str(), m_destination.c_str()) != 0)
        throw IoError(Failure("write", m_destination));
    m_committed = true;
    // The lock goes only now, so that no other writer takes the name over before it is renamed.
    close(std::exchange(m_descriptor, -1));
}

}  // namespace engine
