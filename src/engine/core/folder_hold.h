#pragma once

#include <string>
#include <utility>

#include "engine/core/errors.h"

namespace engine {

/// A folder that another holds: another process, or another hold in this one.
class FolderInUseError : public Exception {
public:
    FolderInUseError(std::string folder, const std::string& message)
        : Exception(message), m_folder(std::move(folder)) {}

    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};

/// Keeps a folder to its holder while it lives: a hold of the same folder by another process, or by another
/// hold in this one, is refused. The lock lies on the folder itself, so nothing is written in it, and the
/// system lets go of it when the process ends, however it ends. A program that the process starts does not
/// inherit it. Where the file system has no locks, it holds nothing and the folder is used as before.
class FolderHold {
public:
    /// Makes the folder, and its parents, when they are missing. Throws `FolderInUseError` when another holds
    /// it, and `IoError`, naming the folder and the reason, when it cannot be made or opened.
    explicit FolderHold(std::string folder);
    ~FolderHold();
    FolderHold(FolderHold&& other) noexcept;

    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    int m_descriptor = -1;
};

}  // namespace engine
