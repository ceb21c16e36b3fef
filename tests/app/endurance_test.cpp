#include <array>

#include <gmock/gmock.h>

#include "app/game_runner.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/core/ui_root_2d.h"
#include "playtest/level_record.h"
#include "playtest/win_bot.h"
#include "support/allocation_count.h"
#include "support/scratch_folder.h"

namespace {

using engine::Console;
using engine::InputFeed;
using engine::Vec2;
using engine::WindowEvent;

constexpr int kFramesPerSecond = 30;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;

int Setting(const char* variable, int usual) {
    const char* value = std::getenv(variable);
    return value ? std::stoi(value) : usual;
}

/// Three fingers that tap and drag anywhere. A drag may leave the screen.
class Monkey {
public:
    explicit Monkey(engine::Random& random) : m_random(random) {}

    void Act() {
        const int finger = m_random.Range(0, static_cast<int>(m_isDown.size()));
        if (!m_isDown[finger]) {
            m_places[finger] = (engine::Screen::Size() - 1.f) * Vec2{m_random.Unit(), m_random.Unit()};
            m_isDown[finger] = true;
            InputFeed::BeginTouch(finger, m_places[finger]);
        } else if (m_random.Range(0, 2) == 0) {
            m_places[finger] += m_random.InsideUnitCircle() * 200.f;
            InputFeed::MoveTouch(finger, m_places[finger]);
        } else {
            m_isDown[finger] = false;
            InputFeed::EndTouch(finger, m_places[finger]);
        }
    }

private:
    engine::Random& m_random;
    std::array<Vec2, 3> m_places{};
    std::array<bool, 3> m_isDown{};
};

/// The real game, which fails the test with any error line.
class Endurance : public testing::Test {
protected:
    Endurance() {
        setenv("STOCKADE_PACKAGE", (support::BuildFolder() / "stockade.pkg").c_str(), 1);
        Log::Error.write = Log::Exception.write = [](auto parts) { Console::Error(parts.front()); };
        Log::ErrorFormat.write = [](std::string_view format, auto) { Console::Error(format); };
        Console::SetSink([](engine::ConsoleLevel level, std::string_view line) {
            if (level == engine::ConsoleLevel::Error) ADD_FAILURE() << line;
        });
        game.emplace(GameOptions{.display = GameOptions::Display::None});
        game->StepUntilStarted();
        engine::Random::Shared().Seed(random.Next());
    }

    bool OnceIn(int times) { return random.Range(0, times) == 0; }

    /// The bot plays, but now and then the game is put away, or left to the monkey.
    void PlayFrame() {
        if (OnceIn(40 * kFramesPerSecond)) Pause();
        if (OnceIn(40 * kFramesPerSecond)) MonkeyAround(random.Range(1, 5 * kFramesPerSecond));
        bot->Act();
        game->Step();
    }

    void Play(int frames) {
        for (int frame = 0; frame < frames; ++frame) PlayFrame();
    }

    void PlayUntil(const std::function<bool()>& done) {
        for (int frame = 0; !done(); ++frame) {
            if (frame > 20 * kFramesPerMinute) throw std::runtime_error("The game is stuck");
            if (HasFailure()) throw std::runtime_error("The run ends at its first error");
            PlayFrame();
        }
    }

    void PlayToResult() {
        PlayUntil([this, before = record.ResultCount()] { return record.ResultCount() > before; });
    }

    void PlayToNextStart() {
        PlayUntil([this] { return record.LastResult() == "running"; });
    }

    void PlayLevels(int count) {
        for (int level = 0; level < count; ++level) {
            if (OnceIn(3)) ReloadWithin(kFramesPerMinute);
            PlayToResult();
            // On the result screen, under the ad, or while the next level loads.
            if (OnceIn(2)) ReloadWithin(5 * kFramesPerSecond);
            PlayToNextStart();
        }
    }

    /// Which bundles are open depends on how long ago the last reload was, so each measure has its own.
    size_t MemoryOfFreshLevel() {
        Zol::UIRoot2d::Instance()->Reload({});
        LetGo();
        for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame) game->Step();
        EXPECT_TRUE(engine::SceneObject::Find("PlayButton"));
        return support::HeapInUse();
    }

    void MonkeyAround(int frames) {
        LetGo();
        Monkey monkey(random);
        for (int frame = 0; frame < frames; ++frame) {
            monkey.Act();
            game->Step();
        }
        LetGo();
    }

    void Pause() {
        LetGo();
        for (const WindowEvent event : {WindowEvent::FocusLost, WindowEvent::Minimised, WindowEvent::Restored,
                                        WindowEvent::FocusGained}) {
            game->Handle(event);
            game->Step();
        }
    }

    /// Sometimes the next reload comes while the scripts are still starting after this one.
    void ReloadWithin(int frames) {
        Play(random.Range(0, frames));
        Zol::UIRoot2d::Instance()->Reload({});
        if (OnceIn(3)) ReloadWithin(20);
    }

    void LetGo() {
        InputFeed::ReleaseAll();
        bot.emplace();
    }

    engine::Random random{static_cast<uint64_t>(Setting("ENDURANCE_SEED", 1))};
    std::optional<GameRunner> game;
    playtest::LevelRecord record;
    std::optional<playtest::WinBot> bot{std::in_place};
};

TEST_F(Endurance, ManyLevelsWithPausesAndReloadsLeaveNoErrorAndNoGrowth) {
    // One of the first five is lost, as the sounds of a defeat are loaded once and then kept.
    for (int minute = 0; minute < 10 && record.ResultCount() == 0; ++minute) MonkeyAround(kFramesPerMinute);
    PlayLevels(4);
    const size_t early = MemoryOfFreshLevel();
    PlayLevels(Setting("ENDURANCE_LEVELS", USUAL_LEVELS) - 5);
    EXPECT_LE(MemoryOfFreshLevel(), early * 105 / 100);
}

TEST_F(Endurance, AnHourOfRandomTouchesLeavesNoGrowthAndAGameThatCanBePlayed) {
    // The pools and caches are full once every level has been seen.
    for (int level = 0; level < 5; ++level) PlayToResult();
    MonkeyAround(10 * kFramesPerMinute);
    PlayToResult();
    PlayToNextStart();
    const size_t early = support::HeapInUse();

    MonkeyAround(50 * kFramesPerMinute);
    EXPECT_GT(record.ResultCount(), 20);
    PlayToResult();
    PlayToNextStart();
    EXPECT_LE(support::HeapInUse(), early * 105 / 100);
}

TEST_F(Endurance, AReloadMayComeInAnyFrame) {
    for (int frames = 0; frames < 20; ++frames) {
        Zol::UIRoot2d::Instance()->Reload({});
        Play(frames);
    }
    PlayToResult();
}

}  // namespace
