/*
 * Times the drawing of a whole battlefield in an offscreen window, and the cutting of a tree mesh
 * into fragments. The first steps a world and waits for the renderer in each iteration; the second
 * needs neither window nor world.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/window.h"
#include "engine/render/battlefield.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_cutter.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"
#include "engine/scene/register_types.h"

namespace engine {
namespace {

/// One frame, until its last pixel is drawn.
void BattlefieldDraw(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    // Multiplying before dividing keeps the proportions in whole numbers: 375 gives a height of
    // 667 and 750 gives 1334, while 1334 / 750 alone would be 1. The window is declared before the
    // world and so outlives it.
    const Window window({.width = width, .height = width * 1334 / 750, .offscreen = true});
    RegisterSceneTypes();
    RegisterRenderTypes();
    World world;
    support::LoadBattlefield();
    RenderSystem& drawing = RenderSystem::Instance();
    drawing.antiAliasing = state.range(1) != 0;
    SceneObject::Find("Sun")->GetComponent<DirectionalLight>()->shadows =
        static_cast<Shadows>(state.range(2));
    const auto frame = [&] {
        world.Step(1 / 30.f);
        drawing.Finish();
    };

    for (int i = 0; i < 3; ++i) frame();  // The shaders compile.
    for ([[maybe_unused]] const auto iteration : state) frame();
    // Read once after the loop, so these are the figures of the last frame and not averages.
    state.counters["drawCalls"] = drawing.LastStats().drawCalls;
    state.counters["triangles"] = drawing.LastStats().triangles;
}
// Two values for each argument make eight runs.
BENCHMARK(BattlefieldDraw)
    ->ArgNames({"width", "antiAliasing", "shadows"})
    ->ArgsProduct({{375, 750}, {0, 1}, {static_cast<int>(Shadows::None), static_cast<int>(Shadows::Soft)}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void CutTree(benchmark::State& state) {
    RegisterRenderTypes();
    FolderResolver fixtures({support::SourceFolder() / "tests/engine/render/fixtures"});
    // Loaded ahead of the loop, so that only the cutting is timed.
    const Shared<Mesh> tree = fixtures.Find<Mesh>("props.model.json#tree");
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(CutIntoFragments(tree->Data(), 20));
}
BENCHMARK(CutTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
