/*
 * Runs the whole game for a test without a display. The environment variable that names the
 * package is set while the options are made, so it is there before the game is constructed.
 */
#pragma once

#include <cstdlib>

#include "app/game_runner.h"
#include "support/scratch_folder.h"
#include "support/world_test.h"

/// The game's own package with every service started, and no scripts.
class StartedGame : public testing::Test {
protected:
    StartedGame() : game(Options()) { game.StepUntilStarted(); }

    void StepSeconds(float seconds) {
        for (float left = seconds; left > 0; left -= GameRunner::kFrameSeconds) game.Step();
    }

    // Declared before the game, so that it also captures what the game prints while it starts.
    support::ConsoleCapture console;
    GameRunner game;

private:
    static GameOptions Options() {
        setenv("STOCKADE_PACKAGE", (support::BuildFolder() / "stockade.pkg").c_str(), 1);
        return {.display = GameOptions::Display::None, .runScripts = false};
    }
};
