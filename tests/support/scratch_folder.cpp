/*
 * Gives a test a temporary working folder and puts a saved environment back. `ScratchFolder` also
 * sets four variables but does not undo them; that is left to a `SavedEnvironment` made before it.
 */
#include "support/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include <unistd.h>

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
    // `mkdtemp` replaces the X's in place, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    m_path = pattern;
    fs::current_path(m_path);
    setenv("STOCKADE_DATA", (m_path / "data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("no_proxy", "*", 1);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Leaves the folder before removing it. Errors are dropped, as a destructor must not throw.
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}

SavedEnvironment::SavedEnvironment() {
    for (char** variable = environ; *variable; ++variable) m_variables.emplace_back(*variable);
}

SavedEnvironment::~SavedEnvironment() {
    clearenv();
    for (const std::string& variable : m_variables) {
        // Splits at the first '=', so "A=b=c" restores A as "b=c".
        const size_t equals = variable.find('=');
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    // The time zone, too.
    tzset();
}

}  // namespace support
