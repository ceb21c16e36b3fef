/*
 * Measures the game's own level with two armies in it, once as whole frames without drawing and
 * once as drawing alone. `Battle` loads a scene, places the armies and remembers where each
 * character began; `Run` puts them back there and steps the world. Both benchmarks run the battle
 * once before timing, so that they do not measure its first frames.
 */
#include <benchmark/benchmark.h>

#include "app/register_types.h"
#include "engine/platform/window.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/level_mgr.h"
#include "support/allocation_count.h"
#include "support/scratch_folder.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 30.f;
constexpr float kSpacing = 1.5f;
/// After this many frames the armies are put back to march again.
constexpr int kBattleFrames = 300;

/// Two armies of the game's own characters, who face each other across `gap`. They are too strong to die, so
/// their number stays the same.
class Battle {
public:
    Battle(const std::string& scene, int count, const Vec3& middle, float gap) {
        RegisterAllTypes();
        Font::SetDefault(m_content.Find<Font>("fonts/default.font.json"));
        SceneManager::Current().Load(*m_content.Find<SceneFile>(scene));
        EnemyTeleporter::Instance()->Clear();
        LevelMgr& level = *LevelMgr::Instance();
        level.OnMoveChanged({});
        level.Player()->Attributes().curHP = level.Player()->Attributes().maxHP = kEndlessHP;

        // The columns are worked out from both armies together, so each army is wider than it is
        // deep: with a count of 50 there are 8 columns, and 25 soldiers fill three rows and one
        // place of a fourth. An odd count loses one, as `count / 2` pairs are made.
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        for (int i = 0; i < count / 2; ++i) {
            const Vec3 offset =
                Vec3(i % columns - columns / 2, 0, i / columns) * kSpacing + kForward * gap / 2.f;
            level.BornFriend(middle - offset, {});
            // `back()` has to be read right after each birth, while the newcomer is still the last
            // in the list.
            Enlist(*level.Characters().back(), middle - offset);
            EnemyTeleporter::Instance()->BornEnemy();
            // Adding the offset here and subtracting it for the friend mirrors the armies through
            // `middle`, with the front rows half the gap away on either side and further rows
            // behind them.
            Enlist(*level.Characters().back(), middle + offset);
        }
    }
    ~Battle() { Font::SetDefault(nullptr); }

    /// From where the armies stood at first.
    void Run(int frames) {
        // Only the positions are put back. Health, targets and states carry over from the run
        // before.
        for (const auto& [body, place] : m_starts) body->SetPosition(place);
        for (int i = 0; i < frames; ++i) m_world.Step(kFrame);
    }

    static double FightingShare() {
        const RefList<AICharacter>& all = LevelMgr::Instance()->Characters();
        const auto fights = [](const Ref<AICharacter>& one) { return one->State() == EnumAIState::kFight; };
        // The list must not be empty, or this divides zero by zero.
        return static_cast<double>(std::count_if(all.begin(), all.end(), fights)) /
               static_cast<double>(all.size());
    }

private:
    static constexpr float kEndlessHP = 1e7;

    void Enlist(AICharacter& character, const Vec3& place) {
        character.Attributes().curHP = character.Attributes().maxHP = kEndlessHP;
        m_starts.emplace_back(character.GetTransform(), place);
    }

    FolderResolver m_content{
        {support::SourceFolder() / "content", support::SourceFolder() / "bench/gameplay"}};
    World m_world;
    std::vector<std::pair<Ref<Transform>, Vec3>> m_starts;
};

/// A whole frame without drawing, over marches and the fights that they end in. Compare `CrowdAlone`.
void LevelFrame(benchmark::State& state) {
    Battle battle("field.scene.json", static_cast<int>(state.range()), {}, 24);
    // An untimed run first, so that allocations made only once at the start stay out of the count
    // below.
    battle.Run(kBattleFrames);
    const uint64_t allocationsBefore = support::AllocationCount();
    while (state.KeepRunningBatch(kBattleFrames)) battle.Run(kBattleFrames);
    // The loop above counts a batch of 300 frames as 300 iterations, so times are per frame. The
    // average below divides by the same number: 1200 allocations in 600 frames would show as 2.
    const auto allocations = static_cast<double>(support::AllocationCount() - allocationsBefore);
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
    state.counters["fighting_at_end"] = Battle::FightingShare();
}

/// Drawing the game's level with fifty characters in battle, until the pixels are there.
void LevelDraw(benchmark::State& state) {
    const Window window({.width = 375, .height = 667, .offscreen = true});
    Battle battle("scenes/level.scene.json", 50, {0, 0, 5}, 2);
    RenderSystem& renderer = RenderSystem::Instance();
    // Turned off so that the 90 steps of the warm-up do not draw. The timed loop then calls `Draw`
    // itself and takes no steps, so it draws the same moment again and again.
    renderer.drawsEveryFrame = false;
    battle.Run(90);
    renderer.Capture();
    for (auto _ : state) {
        renderer.Draw();
        renderer.Finish();
    }
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
    state.counters["triangles"] = renderer.LastStats().triangles;
}

BENCHMARK(LevelFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
// Real time, because waiting in `Finish` need not use this thread's CPU.
BENCHMARK(LevelDraw)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
