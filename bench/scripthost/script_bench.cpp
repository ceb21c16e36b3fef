#include "bindings/game_api.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_domain.h"
#include "support/frame_benchmark.h"

namespace {

using namespace engine;

Bytes CompileCounters() {
    return CompileScripts(GameApi(), {{"counters.as", R"(
        class Counter : ComponentLikeEntity {
            Counter() { needUpdate = true; }
            void OnFrame() override { ++frames; }
            int frames;
        }
        void Spawn(int count) {
            for (int i = 0; i < count; ++i)
                SceneObjectExtension::AddHotFixComponent(SceneObject::Create("counter"), Counter());
        })"}});
}

/// One frame of 1,000 script components, each on an object of its own.
void ScriptFrame(benchmark::State& state) {
    World world;
    ScriptDomain(GameApi(), CompileCounters()).InvokeStatic("", "Spawn", std::vector<Value>{1000});
    support::MeasureFrames(state, world);
}
BENCHMARK(ScriptFrame)->Unit(benchmark::kMicrosecond);

/// What start-up and each reload pay for a domain with all bindings.
void ScriptDomainLoad(benchmark::State& state) {
    const Bytes image = CompileCounters();
    for (auto _ : state) benchmark::DoNotOptimize(ScriptDomain(GameApi(), image));
}
BENCHMARK(ScriptDomainLoad)->Unit(benchmark::kMillisecond);

}  // namespace
