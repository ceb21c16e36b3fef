// One start of the real game, without drawing, up to its first level. It exits with 1 after any error line,
// and as the game does when it cannot start. With a number as its argument it is killed at that change to a
// file, counted from 1.

#include <atomic>
#include <csignal>
#include <thread>

#include <fmt/format.h>
#include <unistd.h>

#include "app/game_runner.h"
#include "engine/core/console.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/log.h"

namespace {

std::atomic<int> s_changes = 0;
std::atomic<int> s_fatalChange = 0;

/// The fatal change is left undone but for `tear`.
template <class Tear>
void CountChange(Tear tear) {
    if (++s_changes != s_fatalChange) return;
    tear();
    kill(getpid(), SIGKILL);
    pause();
}

}  // namespace

// The linker sends the game's calls of these functions here.
extern "C" {
ssize_t __real_write(int file, const void* bytes, size_t size);
ssize_t __real_pwrite(int file, const void* bytes, size_t size, off_t offset);
int __real_ftruncate(int file, off_t size);
int __real_rename(const char* from, const char* to);

ssize_t __wrap_write(int file, const void* bytes, size_t size) {
    CountChange([&] { __real_write(file, bytes, size / 2); });
    return __real_write(file, bytes, size);
}

ssize_t __wrap_pwrite(int file, const void* bytes, size_t size, off_t offset) {
    CountChange([&] { __real_pwrite(file, bytes, size / 2, offset); });
    return __real_pwrite(file, bytes, size, offset);
}

int __wrap_ftruncate(int file, off_t size) {
    CountChange([&] { __real_ftruncate(file, size); });
    return __real_ftruncate(file, size);
}

int __wrap_rename(const char* from, const char* to) {
    CountChange([] {});
    const int result = __real_rename(from, to);
    CountChange([] {});
    return result;
}
}

namespace {

/// Answers the exit status.
int PlayToTheFirstLevel() {
    GameRunner game({.display = GameOptions::Display::None});
    while (engine::SceneManager::Current().ActiveScene().Name() != "level") {
        game.Step();
        if (engine::Console::ErrorCount() > 0) return 1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    fmt::print("changes={}\n", s_changes.load());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    s_fatalChange = argc > 1 ? std::stoi(argv[1]) : 0;
    const auto toConsole = [](std::span<const std::string> parts) {
        engine::Console::Error(fmt::to_string(fmt::join(parts, "   ")));
    };
    Log::Error.write = toConsole;
    Log::Exception.write = toConsole;
    Log::ErrorFormat.write = [](std::string_view format, auto) { engine::Console::Error(format); };

    try {
        return PlayToTheFirstLevel();
    } catch (const std::exception& failure) {
        fmt::print(stderr, "Stockade cannot start: {}\n", failure.what());
        return 1;
    }
}
