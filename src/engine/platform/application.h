#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "engine/platform/system_language.h"

namespace engine {

/// The kind of machine that the program behaves as.
enum class Profile {
    Phone,    ///< An Android phone: content lies inside the package file, and the mouse is the first finger.
    IPhone,   ///< The same, with the content in a folder.
    Desktop,  ///< Content lies in a folder, and the mouse is a mouse.
    Editor,   ///< The same, run from a project's folder.
};

/// Facts about the running program. Set them on the main thread; any thread may read them.
/// Folders are absolute and have no slash at their end.
class Application {
public:
    static Profile CurrentProfile() { return s_profile; }
    static void SetProfile(Profile profile);
    static bool IsMobile() { return s_profile == Profile::Phone || s_profile == Profile::IPhone; }
    static bool IsEditor() { return s_profile == Profile::Editor; }
    /// "Android", "iOS", "Linux" or "LinuxEditor".
    static std::string_view PlatformName();

    static std::string Version();
    /// From the locale: LC_ALL, LC_MESSAGES or LANG.
    static SystemLanguage Language();

    /// Where the player's files are kept: STOCKADE_DATA, else "stockade" in the user's data folder.
    static std::string PersistentFolder();
    /// The package file: STOCKADE_PACKAGE, else "stockade.pkg" beside the program.
    static std::string PackagePath();
    /// What was installed: on an Android phone the package file, in the editor "Assets" in the working
    /// folder, elsewhere "Data" there.
    static std::string DataFolder();
    /// The read-only content within `DataFolder`; on an Android phone "jar:file://", the package, "!/assets".
    static std::string PackagedContentFolder();

    /// The frames per second that the main loop aims at; 0 leaves the pace to the display.
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int rate) { s_targetFrameRate = rate > 0 ? rate : 0; }

    /// Asks the main loop to end after this frame. A signal handler may call it.
    static void Quit() { s_quitRequested = true; }
    static bool IsQuitRequested() { return s_quitRequested; }

private:
    static inline std::atomic<Profile> s_profile = Profile::Phone;
    static inline std::atomic<int> s_targetFrameRate = 0;
    static inline std::atomic<bool> s_quitRequested = false;
};

}  // namespace engine
