#include "support/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace support {

namespace fs = std::filesystem;

fs::path SourceFolder() {
    return SOURCE_FOLDER;
}

fs::path BuildFolder() {
    return BUILD_FOLDER;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "stockade-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    m_path = pattern;
    fs::current_path(m_path);
    if (const char* data = std::getenv("STOCKADE_DATA")) m_previousData = data;
    setenv("STOCKADE_DATA", (m_path / "data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("no_proxy", "*", 1);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
    if (m_previousData) setenv("STOCKADE_DATA", m_previousData->c_str(), 1);
    fs::remove_all(m_path, ignored);
}

}  // namespace support
