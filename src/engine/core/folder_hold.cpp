/*
 * Opens a folder and takes an exclusive, non-blocking lock on its descriptor, which the object
 * then owns until it is destroyed or moved from.
 */
#include "engine/core/folder_hold.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace engine {

FolderHold::FolderHold(std::string folder) : m_folder(std::move(folder)) {
    MakeFolders(m_folder);
    m_descriptor = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) {
        throw IoError(
            fmt::format("Cannot hold the folder {}: {}", m_folder, std::generic_category().message(errno)));
    }
    if (flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) return;
    // Read before close, which may overwrite errno.
    const bool held = errno == EWOULDBLOCK;
    // A constructor that throws gets no destructor call, so the descriptor is closed here. The -1
    // marks an object that holds nothing.
    close(std::exchange(m_descriptor, -1));
    // Any other failure means that the file system has no locks, as some have not.
    if (held) throw FolderInUseError(m_folder, "Another holder is using " + m_folder);
}

FolderHold::~FolderHold() {
    if (m_descriptor >= 0) close(m_descriptor);
}

FolderHold::FolderHold(FolderHold&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_descriptor(std::exchange(other.m_descriptor, -1)) {}

}  // namespace engine
