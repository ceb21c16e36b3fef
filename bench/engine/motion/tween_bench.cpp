/*
 * Measures the frames of a world in which 5000 objects move on endless yoyo tweens, whose times
 * from 2 to 8 keep them from turning together.
 */
#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "support/frame_benchmark.h"

namespace {

using namespace engine;

void PositionTweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < 5000; ++i) {
        Tweens::Move(SceneObject::Create("mover").GetTransform(), Vec3(i, 1, 2),
                     2 + static_cast<float>(i % 7))
            .SetLoops(Tween::kEndless, LoopType::Yoyo);
    }
    support::MeasureFrames(state, world);
}
BENCHMARK(PositionTweens)->Name("Tweens")->Unit(benchmark::kMicrosecond);

}  // namespace
