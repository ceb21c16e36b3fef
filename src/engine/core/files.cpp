#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

/// Whether the open file still has that name: its writer may have renamed or removed it meanwhile.
bool IsStillNamed(int descriptor, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(descriptor, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

/// Whether the open scratch file is now this writer's: it holds it with the `flock` lock asked for, and it
/// still has the name.
Claim ClaimOf(int descriptor, const std::string& scratch, int lock) {
    int locked = flock(descriptor, lock);
    while (locked != 0 && errno == EINTR) locked = flock(descriptor, lock);
    // Without locks, as on some file systems, the name is taken over as if its writer had gone.
    if (locked != 0 && errno == EWOULDBLOCK) return Claim::kHeld;
    return IsStillNamed(descriptor, scratch) ? Claim::kOurs : Claim::kGone;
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
        const Claim claim = ClaimOf(descriptor, scratch, LOCK_EX | LOCK_NB);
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

/// Shared, so that a worker that is syncing keeps the one that it has while another is installed.
class InstalledSync {
public:
    static InstalledSync& Shared() {
        // Never destroyed: a worker may still write a file while the process exits.
        static auto* const shared = new InstalledSync;
        return *shared;
    }

    void Install(std::unique_ptr<DiskSync> sync) {
        const std::scoped_lock lock(m_mutex);
        m_sync = sync ? std::move(sync) : std::make_shared<DiskSync>();
    }

    std::shared_ptr<DiskSync> Current() {
        const std::scoped_lock lock(m_mutex);
        return m_sync;
    }

private:
    std::mutex m_mutex;
    std::shared_ptr<DiskSync> m_sync = std::make_shared<DiskSync>();
};

/// The folders noted since they were last synced. One stays listed while it is synced, so that a caller that
/// comes meanwhile syncs it too rather than return before it is durable; and after that, if it was noted
/// again meanwhile.
class ChangedFolders {
public:
    /// Each noted folder, with the number of its latest note.
    using Notes = std::map<std::string, uint64_t>;

    static ChangedFolders& Shared() {
        // Never destroyed: a worker may still write a file while the process exits.
        static auto* const shared = new ChangedFolders;
        return *shared;
    }

    void Add(std::string folder) {
        const std::scoped_lock lock(m_mutex);
        m_folders[std::move(folder)] = ++m_notes;
    }

    Notes Listed() {
        const std::scoped_lock lock(m_mutex);
        return m_folders;
    }

    /// Unless it was noted again since.
    void Synced(const Notes::value_type& note) {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_folders.find(note.first);
        if (found != m_folders.end() && found->second == note.second) m_folders.erase(found);
    }

private:
    std::mutex m_mutex;
    Notes m_folders;
    uint64_t m_notes = 0;
};

/// Opens the file, or with `O_DIRECTORY` the folder, and has it synced. A folder that is gone, or that a file
/// has taken the place of, has nothing left to sync: the change of its parent, which is noted, removed it.
void SyncPath(const std::string& path, int flags, void (DiskSync::*sync)(int, const std::string&)) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR) && (flags & O_DIRECTORY) != 0) return;
    if (descriptor < 0) throw IoError(Failure("sync", path));
    try {
        const std::shared_ptr<DiskSync> current = InstalledSync::Shared().Current();
        ((*current).*sync)(descriptor, path);
    } catch (...) {
        close(descriptor);
        throw;
    }
    close(descriptor);
}

/// Answers the failure, with the new folders noted.
std::error_code MakeMissingFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (std::filesystem::path at = folder.lexically_normal();
         !at.empty() && !std::filesystem::exists(at, error); at = at.parent_path()) {
        if (at.has_filename()) missing.push_back(at);
    }
    std::filesystem::create_directories(folder, error);
    for (const std::filesystem::path& made : missing) NoteFolderChanged(made);
    return error;
}

}  // namespace

void DiskSync::SyncData(int descriptor, const std::string& path) {
    if (fdatasync(descriptor) != 0) throw IoError(Failure("sync", path));
}

void DiskSync::SyncFolder(int descriptor, const std::string& path) {
    // Some file systems have nothing to sync for a folder, and say so.
    if (fsync(descriptor) != 0 && errno != EINVAL) throw IoError(Failure("sync", path));
}

void DiskSync::Install(std::unique_ptr<DiskSync> sync) {
    InstalledSync::Shared().Install(std::move(sync));
}

void SyncFileData(const std::string& path) {
    SyncPath(path, 0, &DiskSync::SyncData);
}

void MakeFolders(const std::string& folder) {
    if (const std::error_code error = MakeMissingFolders(folder)) {
        throw IoError(Failure("make the folder", folder, error.value()));
    }
}

void NoteFolderChanged(const std::string& path) {
    std::error_code error;
    std::filesystem::path entry = std::filesystem::absolute(path, error).lexically_normal();
    if (!entry.has_filename()) entry = entry.parent_path();
    ChangedFolders::Shared().Add(entry.parent_path().string());
}

void SyncChangedFolders() {
    // A folder that fails stays listed, and the next call tries it again.
    for (const auto& note : ChangedFolders::Shared().Listed()) {
        SyncPath(note.first, O_DIRECTORY, &DiskSync::SyncFolder);
        ChangedFolders::Shared().Synced(note);
    }
}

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

bool RemoveIfAbandoned(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    // A writer renames or removes it only while it holds it, so the name stays while this lock is held.
    const bool removed = flock(descriptor, LOCK_EX | LOCK_NB) == 0 && IsStillNamed(descriptor, path) &&
                         unlink(path.c_str()) == 0;
    close(descriptor);
    return removed;
}

int OpenHeldScratch(const std::string& path, bool create) {
    // Only a removal at every try, or a file system that answers against itself, uses them up.
    constexpr int kTries = 1000;
    for (int tries = 0; tries < kTries; ++tries) {
        const int descriptor =
            open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0666);
        if (descriptor < 0) return -1;
        if (ClaimOf(descriptor, path, LOCK_SH) == Claim::kOurs) return descriptor;
        close(descriptor);
        if (!create) {
            errno = ENOENT;
            return -1;
        }
    }
    errno = EAGAIN;
    return -1;
}

ReplacementFile::ReplacementFile(std::string destination) : m_destination(std::move(destination)) {
    if (IsScratchName(m_destination)) {
        throw IoError(
            fmt::format("Cannot write {}: a \"\\\" in a file's name marks a scratch file", m_destination));
    }
    const std::filesystem::path folder = std::filesystem::path(m_destination).parent_path();
    if (const std::error_code error = folder.empty() ? std::error_code() : MakeMissingFolders(folder)) {
        throw IoError(Failure("write", m_destination, error.value()));
    }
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
    InstalledSync::Shared().Current()->SyncData(m_descriptor, m_scratch);
    if (std::rename(m_scratch.c_str(), m_destination.c_str()) != 0)
        throw IoError(Failure("write", m_destination));
    m_committed = true;
    NoteFolderChanged(m_destination);
    // The lock goes only now, so that no other writer takes the name over before it is renamed.
    close(std::exchange(m_descriptor, -1));
}

}  // namespace engine
