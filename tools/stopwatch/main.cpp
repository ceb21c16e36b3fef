// Runs the game as `stockade` does, in its window and on the real clock, and times it. scripts/measure.sh is
// how it is called.

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/core.h>

#include "app/game_runner.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"
#include "gameplay/level/level_mgr.h"
#include "playtest/win_bot.h"

using namespace engine;

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// The wall clock, which the caller shares.
double Now() {
    return Milliseconds(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// Quits once a frame with the menu is on the screen, which it is when the next one begins.
class StartWatch : public System {
public:
    explicit StartWatch(double launchTime) : m_launchTime(launchTime) {}

    void Run(Phase phase) override {
        if (phase == Phase::Drawing) {
            m_drawn = RenderSystem::Instance().drawsEveryFrame && SceneObject::Find("PlayButton");
        } else if (phase == Phase::Input && m_drawn) {
            fmt::print("measured: {:.0f}\n", Now() - m_launchTime);
            Application::Quit();
        }
    }

private:
    double m_launchTime;
    bool m_drawn = false;
};

/// Has a bot play one level, and tells how far apart its frames began.
class LevelWatch : public System {
public:
    void Run(Phase phase) override {
        if (phase == Phase::EndOfFrame) m_bot.Act();
        if (phase != Phase::Input) return;
        if (LevelMgr::IsRunning()) {
            if (!SceneObject::Find("PlayButton")) m_starts.push_back(Now());
        } else if (m_starts.size() > 2) {
            Report();
            Application::Quit();
        }
    }

private:
    void Report() const {
        std::vector<double> gaps;
        for (size_t i = 1; i < m_starts.size(); ++i) gaps.push_back(m_starts[i] - m_starts[i - 1]);
        std::ranges::sort(gaps);
        fmt::print(
            "measured: {} frames at {:.2f} a second; ms apart: median {:.1f}, 99th percentile {:.1f}, "
            "most {:.1f}; anti-aliasing {}\n",
            gaps.size(), 1000 * static_cast<double>(gaps.size()) / (m_starts.back() - m_starts.front()),
            gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100], gaps.back(),
            RenderSystem::Instance().antiAliasing ? "held" : "given up");
    }

    playtest::WinBot m_bot;
    std::vector<double> m_starts;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const bool timesStart = words.size() == 2 && words[0] == "start";
    if (!timesStart && words != std::vector<std::string>{"level"}) {
        fmt::print(
            stderr,
            "Usage: stopwatch start MILLISECONDS_OF_THE_WALL_CLOCK_AT_LAUNCH\n       stopwatch level\n");
        return 1;
    }
    try {
        GameRunner game;
        if (timesStart) {
            World::Current().Add<StartWatch>(std::stod(words[1]));
        } else {
            World::Current().Add<LevelWatch>();
        }
        game.Run();
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
