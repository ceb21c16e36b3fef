#pragma once

#include <memory>
#include <vector>

#include "app/game_startup_steps.h"
#include "engine/core/folder_hold.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"

struct GameOptions {
    enum class Display {
        Window,     ///< The only one with sound.
        Offscreen,  ///< Draws, but needs no display.
        None,       ///< Draws nothing.
    };

    Display display = Display::Window;
    /// False ends the start-up chain ahead of the scripts, for callers that bring a scene of their own.
    bool runScripts = true;
    /// Of the window, in pixels.
    int width = 750;
    int height = 1334;
};

/// The whole game, wired and ready to step: what the program, the play tests and the end-to-end tests all
/// run. It starts from the first scene of the package, and its end is the application's: the quit notices,
/// then the workers, the scenes, the content and the window. `engine::Application` says where the package and
/// the data folder are. There is one at a time.
///
/// Before anything else it holds the player's folder, and the data folder when that lies elsewhere, for as
/// long as it lives, so that no other copy of the game, in this process or another, uses them meanwhile.
class GameRunner {
public:
    static constexpr float kFrameSeconds = 1 / 30.f;

    /// Throws when the package is missing or damaged, or there is no display; and `engine::FolderInUseError`,
    /// having touched nothing, when another copy of the game holds one of its folders.
    explicit GameRunner(const GameOptions& options = {});
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    /// Runs on the real clock, at the target frame rate, until the application quits. The frames that lead to
    /// the first screen are not paced.
    void Run();
    /// Takes in the window's events and, unless it is minimised, runs a frame that covers `seconds`. Throws
    /// when the start-up chain has failed.
    void Step(float seconds = kFrameSeconds);
    /// Steps until the start-up chain has run.
    void StepUntilStarted();
    /// Acts on an event as `Step` does on the window's.
    void Handle(engine::WindowEvent event);

private:
    /// Keeps the package's own content open: the scenes of the build, and the fonts.
    struct BuiltInContent {
        BuiltInContent();
        ~BuiltInContent();
    };

    /// Whether the game is on its way to a scene, and waits for nothing but frames and the disk.
    bool IsLoading() const;
    void HurryThroughLoading();
    void SetPaused(bool paused);

    std::vector<engine::FolderHold> m_folders;
    BuiltInContent m_builtIn;
    std::unique_ptr<engine::Window> m_window;
    GameStartupSteps m_steps;
    engine::World m_world;
    bool m_paused = false;
};
