#include <gtest/gtest.h>

#include "app/game_runner.h"
#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "framework/http/reachability.h"
#include "gameplay/camera/level_camera.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/level_mgr.h"
#include "playtest/bot.h"
#include "support/allocation_count.h"
#include "support/scratch_folder.h"

namespace {

using namespace engine;

constexpr int kFramesPerSecond = 30;

/// Keeps the player on the spot with a drag that never rests.
class Fidget : public playtest::Bot {
public:
    bool IsPlaying() const { return m_frames > 0; }

private:
    void Play(const AICharacter& /*player*/) override {
        m_finger.Steer(++m_frames / 4 % 2 ? kRight : -kRight);
    }

    int m_frames = 0;
};

class WholeGame : public testing::Test {
protected:
    WholeGame() {
        setenv("STOCKADE_PACKAGE", (support::BuildFolder() / "stockade.pkg").c_str(), 1);
        game.emplace(GameOptions{.display = GameOptions::Display::None});
        game->StepUntilStarted();
    }

    /// Answers how often the game allocated meanwhile.
    uint64_t Play(int seconds) {
        uint64_t allocations = 0;
        for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
            bot.Act();
            const uint64_t before = support::AllocationCount();
            game->Step();
            allocations += support::AllocationCount() - before;
        }
        return allocations;
    }

    std::optional<GameRunner> game;
    Fidget bot;
};

TEST_F(WholeGame, WarmFramesOfSteeringAndFightingUnderTheHudAllocateNothing) {
    for (int second = 0; second < 20 && !bot.IsPlaying(); ++second) Play(1);
    ASSERT_TRUE(bot.IsPlaying());

    // Every other second, the one creates a tween and the other has the C library list the network
    // interfaces.
    LevelCamera::Instance()->enableCameraTween = false;
    Reachability::Instance()->SetEnabled(false);

    // A countdown that runs for the whole test, and a fight that nobody wins.
    EnemyTeleporter& portal = *EnemyTeleporter::Instance();
    portal.Clear();
    portal.AddEnemyBatch(60, 1);
    portal.Begin();
    LevelMgr& level = *LevelMgr::Instance();
    const Vec3 arena = level.Player()->GetTransform().Position();
    for (int i = 0; i < 3; ++i) {
        level.BornFriend(arena, {});
        portal.BornEnemy();
        level.Characters().back()->GetTransform().SetPosition(arena + kForward);
    }
    for (const Ref<AICharacter>& character : level.Characters())
        character->Attributes().curHP = character->Attributes().maxHP = 1e5;

    Play(40);
    const float health = level.Characters().back()->Attributes().curHP;
    EXPECT_EQ(Play(15), 0u);
    EXPECT_LT(level.Characters().back()->Attributes().curHP, health);
    EXPECT_TRUE(SceneObject::Find("Countdown"));
    EXPECT_EQ(Console::ErrorCount(), 0);
}

}  // namespace
