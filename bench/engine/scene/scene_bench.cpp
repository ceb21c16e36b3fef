/*
 * Measures the scene's own overhead: the per-frame update of many small components, and the
 * creation and destruction of objects from a template. Both build their objects from the JSON that
 * `WalkerTemplate` writes, and differ in the number of children.
 */
#include <fmt/core.h>

#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/scene/template.h"
#include "support/frame_benchmark.h"

namespace {

using namespace engine;

class Walker : public Component {
public:
    static void Describe(TypeBuilder<Walker>& type) {
        type.Base<Component>().Field("speed", &Walker::speed).Field("watched", &Walker::watched);
    }

    float speed = 1;
    Ref<Transform> watched;

private:
    void EveryFrame() override {
        GetTransform().SetPosition(GetTransform().Position() + kForward * (speed * Time::Delta()));
        // Follows the reference in each frame; `DoNotOptimize` keeps the otherwise unused read
        // from being dropped.
        benchmark::DoNotOptimize(watched->Position());
    }
};

/// A root that walks and watches the first of its children.
Shared<Template> WalkerTemplate(int children) {
    // The text below names the component "Walker", so the type is registered before the template
    // is read.
    RegisterComponent<Walker>();
    std::string list;
    for (int i = 0; i < children; ++i) {
        list += fmt::format(R"({}{{"name": "part{}", "position": [{}, 1, 0]}})", i ? "," : "", i, i);
    }
    // `watched` refers to "part0", so `children` must be at least 1.
    const std::string text = R"({"version": 1, "root": {"name": "walker",
        "components": {"Walker": {"speed": 2, "watched": "part0"}}, "children": [)" +
                             list + "]}}";
    FolderResolver resolver;
    return Template::Read({"walker.template.json", AsBytes(text), resolver});
}

void SceneUpdate(benchmark::State& state) {
    World world;
    const Shared<Template> walker = WalkerTemplate(4);
    // A root with four children each makes 10000 objects.
    for (int i = 0; i < 2000; ++i) Instantiate(walker);
    support::MeasureFrames(state, world);
}
BENCHMARK(SceneUpdate)->Unit(benchmark::kMicrosecond);

void InstantiateAndDestroy(benchmark::State& state) {
    World world;
    const Shared<Template> walker = WalkerTemplate(9);
    for (auto _ : state) {
        Destroy(Instantiate(walker));
        // A step of no time belongs to the timed round, so what the world does about the destroyed
        // objects in it counts too.
        world.Step(0);
    }
}
BENCHMARK(InstantiateAndDestroy)->Name("Instantiate")->Unit(benchmark::kMicrosecond);

}  // namespace
