/*
 * Checks cameras, particle effects and trails by their state alone, and that frames stop
 * allocating once warm. Components are made from JSON fields, so reading and validating templates
 * is covered too. Counts and positions are read after the world has been stepped by hand.
 */
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/platform/screen.h"
#include "engine/render/batcher.h"
#include "engine/render/battlefield.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_effect.h"
#include "engine/render/register_types.h"
#include "engine/render/trail_renderer.h"
#include "support/allocation_count.h"
#include "support/world_test.h"

namespace engine {
namespace {

MATCHER_P(IsNear, point, "") {
    *result_listener << "which is " << arg.x << " " << arg.y << " " << arg.z;
    return glm::distance(arg, point) < 0.01f;
}

/// Without a window.
class RenderComponents : public support::WorldTest {
protected:
    RenderComponents() { RegisterRenderTypes(); }

    // The component's registered name is the JSON key, so the type must be registered first.
    template <class T>
    T& Make(const std::string& fields) {
        const std::string root =
            R"({"name": "Thing", "components": {")" + TypeOf<T>().Name() + "\": " + fields + "}}";
        return *Instantiate(ReadTemplate(root)).GetComponent<T>();
    }
};

TEST_F(RenderComponents, TheCameraConvertsBetweenWorldAndScreen) {
    Screen::SetSize(400, 200);
    // The viewport would reach 0.5 + 0.7 = 1.2 and is cut at 1, which leaves 200 pixels of width.
    auto& camera =
        Make<Camera>(R"({"fieldOfView": 90, "viewport": [0.5, 0, 0.7, 1], "orthographicSize": 10})");
    camera.GetTransform().SetPositionAndRotation({1, 2, 3}, FromEuler({0, 90, 0}));
    EXPECT_EQ(camera.PixelRect(), (Rect{200, 0, 200, 200}));
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        // The camera looks along +x, so the point is 10 ahead, 5 up and 10 to the right. At 90
        // degrees the view's half height at depth 10 is 10, the same as the orthographic size, so
        // both modes give this pixel.
        const Vec3 point(11, 7, -7), pixel(400, 150, 10);
        EXPECT_THAT(camera.WorldToScreenPoint(point), IsNear(pixel));
        EXPECT_THAT(camera.ScreenToWorldPoint(pixel), IsNear(point));
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_THAT(ray.PointAt(glm::distance(ray.origin, point)), IsNear(point));
    }
    EXPECT_THROW(Make<Camera>(R"({"nearClip": 0})"), ContentError);
}

TEST_F(RenderComponents, TheMainCameraIsTheEnabledOneWithItsTag) {
    Make<Camera>("{}");
    auto& tagged = Make<Camera>("{}");
    tagged.Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    // The other camera is still enabled but lacks the tag, so it does not step in.
    tagged.SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

TEST_F(RenderComponents, AnEffectRunsOnceAndStartsAfreshWhenShownAgain) {
    // A copy from before the effect exists: equal next numbers at the end show that the effect
    // drew none from the shared generator.
    Random untouched = Random::Shared();
    auto& effect = Make<ParticleEffect>(R"({"bursts": [[0, 5], [0.5, 3]], "lifetime": 1})");
    Step();
    EXPECT_EQ(effect.ParticleCount(), 5);
    StepSeconds(0.7f);
    EXPECT_EQ(effect.ParticleCount(), 8);
    effect.Owner().SetActive(false);
    effect.Owner().SetActive(true);
    Step();
    EXPECT_EQ(effect.ParticleCount(), 5);
    // The second burst at 0.5 lives until 1.5, so by now nothing is left.
    StepSeconds(1.6f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(Random::Shared().Next(), untouched.Next());
}

TEST_F(RenderComponents, ALoopingEffectKeepsItsRateUpToItsLimit) {
    auto& effect = Make<ParticleEffect>(
        R"({"loop": true, "duration": 0.25, "rate": 10, "lifetime": [8, 9], "maxParticles": 30})");
    // Each loop of 0.25 s makes 2.5 particles. The half must carry over: 8 loops of 2 would give
    // 16, not 20. None dies before 8 s.
    StepSeconds(2.05f);
    EXPECT_EQ(effect.ParticleCount(), 20);
    StepSeconds(2);
    EXPECT_EQ(effect.ParticleCount(), 30);
}

TEST_F(RenderComponents, ATrailFadesAndIsClearedByHiding) {
    auto& trail = Make<TrailRenderer>(R"({"time": 0.25})");
    const auto move = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            trail.GetTransform().SetPosition(trail.GetTransform().Position() + kRight);
            Step();
        }
    };
    move(20);
    EXPECT_EQ(trail.PointCount(), 8);
    StepSeconds(0.3f);
    // The point at the object's present position remains when the others have faded.
    EXPECT_EQ(trail.PointCount(), 1);
    move(3);
    trail.Owner().SetActive(false);
    trail.Owner().SetActive(true);
    EXPECT_EQ(trail.PointCount(), 0);
}

TEST_F(RenderComponents, OnceWarmSteppingAndBatchingAllocateNothing) {
    support::LoadBattlefield();
    // Held here because the draw list is given bare pointers.
    const Shared<Mesh> cube = resolver.Find<Mesh>("builtin:cube");
    DrawList list;
    Batcher batcher;
    const auto frame = [&] {
        Step();
        list.Begin(Mat4(), {});
        for (int i = 0; i < 300; ++i) {
            // Alternating materials keep neighbours from sharing a state, so the batcher has to
            // regroup them.
            list.Add({.state = {(i % 2 ? Material::DefaultLit() : Material::DefaultUnlit()).get()},
                      .mesh = cube.get()});
        }
        batcher.BatchVisible(list);
    };
    // Lets the buffers grow before counting starts.
    frame();
    const uint64_t before = support::AllocationCount();
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(support::AllocationCount(), before);
}

}  // namespace
}  // namespace engine
