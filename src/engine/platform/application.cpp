/*
 * Derives names, language and folders from the profile, the environment and the working folder.
 * Nothing is cached: a change to any of them shows in the next call.
 */
#include "engine/platform/application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/input/input_feed.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// An environment variable, or null when it is unset or empty.
const char* Setting(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string Absolute(const fs::path& path) {
    const fs::path normal = fs::absolute(path).lexically_normal();
    // A path such as "/data/game/" has no file name after its last slash; its parent is the same
    // folder without the slash.
    return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

void Application::SetProfile(Profile profile) {
    s_profile = profile;
    // Reads the profile through `IsMobile`, so it must follow the assignment.
    InputFeed::SetMouseIsTouch(IsMobile());
}

std::string_view Application::PlatformName() {
    switch (s_profile) {
        case Profile::Phone: return "Android";
        case Profile::IPhone: return "iOS";
        case Profile::Editor: return "LinuxEditor";
        default: return "Linux";
    }
}

std::string Application::Version() {
    return STOCKADE_VERSION;
}

SystemLanguage Application::Language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable that is set decides, and the later ones are not looked at.
        if (const char* locale = Setting(name)) return LanguageOfLocale(locale);
    }
    return SystemLanguage::English;
}

std::string Application::PersistentFolder() {
    if (const char* folder = Setting("STOCKADE_DATA")) return Absolute(folder);
    if (const char* shared = Setting("XDG_DATA_HOME")) return Absolute(fs::path(shared) / "stockade");
    const char* home = Setting("HOME");
    // Without HOME the folder lies below the working folder.
    return Absolute(fs::path(home ? home : ".") / ".local/share/stockade");
}

std::string Application::PackagePath() {
    if (const char* package = Setting("STOCKADE_PACKAGE")) return Absolute(package);
    // With an error code the call does not throw but gives an empty path, which leaves
    // "stockade.pkg" in the working folder.
    std::error_code meansWorkingFolder;
    return Absolute(fs::read_symlink("/proc/self/exe", meansWorkingFolder).parent_path() / "stockade.pkg");
}

std::string Application::DataFolder() {
    if (s_profile == Profile::Phone) return PackagePath();
    return Absolute(IsEditor() ? "Assets" : "Data");
}

std::string Application::PackagedContentFolder() {
    if (s_profile == Profile::Phone) return "jar:file://" + DataFolder() + "!/assets";
    return DataFolder() + "/Raw";
}

}  // namespace engine
