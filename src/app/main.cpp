/*
 * Runs the game until it quits; a standard exception from building or running it is printed and
 * gives exit code 1.
 */
#include <csignal>

#include <fmt/core.h>

#include "app/game_runner.h"
#include "engine/platform/application.h"

int main() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { engine::Application::Quit(); });
    try {
        GameRunner().Run();
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "Stockade cannot start: {}\n", failure.what());
        return 1;
    }
}
