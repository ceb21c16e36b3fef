#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

/// The root of the source tree, for content and fixtures.
std::filesystem::path SourceFolder();
/// The folder that holds the built programs and the package.
std::filesystem::path BuildFolder();

/// A new, empty folder that is the working folder while this lives, and is removed afterwards. The game's
/// persistent folder lies inside it, and the window and the sound need no device.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous = std::filesystem::current_path();
};

/// The process's environment variables as they are when it is made, which it puts back when it is destroyed.
class SavedEnvironment {
public:
    SavedEnvironment();
    ~SavedEnvironment();
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    std::vector<std::string> m_variables;  ///< "NAME=value".
};

}  // namespace support
