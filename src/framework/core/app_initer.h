#pragma once

#include <optional>
#include <string>

#include "framework/core/singleton.h"
#include "framework/data/i18n_helper.h"

/// Owns the start sequence and the choice of the language, and turns the application's focus, pause and quit
/// notices into events and into the closing and reopening of the configuration data.
class AppIniter : public Zol::SingletonComponentAutoCreateNoDestroy<AppIniter> {
public:
    /// The application's version; empty until `StartGame`.
    static inline std::string VERSION;
    /// What the analytics know this game by. A setting of the build.
    static std::string GAMEKEY;

    /// Returns once the scripts have started. A step that fails throws, and the later ones do not run.
    void StartGame();
    /// Why `StartGame` did not get through, if it did not.
    const std::optional<std::string>& StartFailure() const { return m_startFailure; }

    /// Builds the search paths for the stored language, else the SDK's, else the system's.
    void SetCurLanguage();
    void AutoI18nPath();
    /// A language that the package has no resources of gives way to the default one.
    void SetI18nPath(EnumI18nType type);

private:
    void StartServices();
    void StartScreens();

    void WhenFocusChanged(bool focused) override;
    void WhenPauseChanged(bool paused) override;
    void WhenQuitting() override;

    std::optional<std::string> m_startFailure;
};
