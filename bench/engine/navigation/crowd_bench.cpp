/*
 * Compares the cost of walking crowds at three levels: building the navigation mesh, running
 * Detour's crowd alone, and stepping a world of animated figures with colliders and triggers.
 * `EndOfMarch` and `IsOutbound` give both crowd benchmarks the same starting places, goals and
 * turning frames, so their results can be set side by side. A change to either function changes
 * both.
 */
#include <cmath>

#include <fmt/format.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/motion/animator.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/collider.h"
#include "support/frame_benchmark.h"

namespace engine {
namespace {

constexpr float kFieldSize = 120;
constexpr float kSpacing = 1.5f;
constexpr float kMarchLength = 30;
constexpr int kPartCount = 7;

/// The walkers stand in a square, and each marches up and down between two ends of its own.
Vec3 EndOfMarch(int walker, int count, bool far) {
    // With 50 walkers there are 8 columns. Walker 10 is then in column 2 and row 1, which centring
    // turns into -2 and -3, and the spacing into x = -3 and z = -4.5. With 1000 walkers the square
    // reaches 24 from the middle and the march adds 15, well within the 60 that the field extends
    // to each side.
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const Vec3 place = Vec3(walker % columns - columns / 2, 0, walker / columns - columns / 2) * kSpacing;
    return place + kForward * (far ? kMarchLength : -kMarchLength) / 2.f;
}

/// Whether the walkers are bound for their far ends. They turn before they arrive, so that nobody ever
/// stands.
bool IsOutbound(int frame) {
    // Frames 0 to 199 lead out, 200 to 399 back, and 400 starts over.
    return frame / 200 % 2 == 0;
}

NavMesh BuildField() {
    // The box is 1 high and centred at -0.5, so its top lies at height 0, where the walkers are
    // placed.
    const Shape ground{.center = {0, -0.5f, 0}, .halfSize = {kFieldSize / 2, 0.5f, kFieldSize / 2}};
    const NavSolid solid{ground.WorldTriangles(), ground.WorldBounds(), true};
    return NavMesh({&solid, 1}, solid.bounds, {});
}

void NavMeshBuild(benchmark::State& state) {
    for (auto _ : state) BuildField();
}

/// The yardstick for whole frames: Detour's crowd with the game's settings, and nothing else.
void CrowdAlone(benchmark::State& state) {
    const auto count = static_cast<int>(state.range());
    NavMesh mesh = BuildField();
    const std::unique_ptr<dtCrowd> crowd = Crowd::MakeDetourCrowd(mesh, count);
    const dtCrowdAgentParams parameters = Crowd::WalkingParameters(NavAgent());
    for (int i = 0; i < count; ++i) {
        const Vec3 start = EndOfMarch(i, count, false);
        // Agents take the slots of the new crowd in order, so walker `i` is also agent `i` in the
        // requests below.
        crowd->addAgent(&start.x, &parameters);
    }
    int frame = 0;
    for (auto _ : state) {
        // New goals are requested only when the direction turns. Frame 0 needs its own test:
        // `IsOutbound(-1)` is true as well, so without it nobody would have a goal until frame
        // 200.
        if (frame == 0 || IsOutbound(frame) != IsOutbound(frame - 1)) {
            for (int i = 0; i < count; ++i) {
                const NavPoint goal = mesh.Nearest(EndOfMarch(i, count, IsOutbound(frame)), 1).value();
                crowd->requestMoveTarget(i, goal.polygon, &goal.position.x);
            }
        }
        crowd->update(1 / 30.f, nullptr);
        ++frame;
    }
}

class Marcher : public Component {
public:
    Marcher(NavAgent& agent, int index, int count)
        : m_agent(agent), m_near(EndOfMarch(index, count, false)), m_far(EndOfMarch(index, count, true)) {}

private:
    void WhenAwake() override { GetTransform().SetPosition(m_near); }
    // Sets the goal in every frame, unlike `CrowdAlone`. The count goes up after its use, so the
    // first frame is 0 and leads to the far end.
    void EveryFrame() override { m_agent.SetDestination(IsOutbound(m_frame++) ? m_far : m_near); }

    NavAgent& m_agent;
    Vec3 m_near, m_far;
    int m_frame = 0;
};

Shared<AnimationSet> MakeWalk() {
    // The track names "0" to "6" are the names that `CrowdOfFigures` gives to a figure's children.
    // Part 0 shifts its position and the others swing between 40 and -40.
    std::string tracks = R"("0": {"position": [[0, 0], [0.5, 0.1]]})";
    for (int part = 1; part < kPartCount; ++part)
        tracks += fmt::format(R"(, "{}": {{"rotation": [[0, 40], [0.5, -40]]}})", part);
    const std::string file =
        R"({"version": 1, "default": "run", "states": {"run": {"loop": true, "tracks": {)" + tracks + "}}}}";
    FolderResolver resolver;
    return AnimationSet::Read({"walk.animations.json", AsBytes(file), resolver});
}

void MakeFieldWithTriggers() {
    SceneObject& field = SceneObject::Create("Field");
    field.GetTransform().SetPosition({0, -0.5f, 0});
    field.AddComponent<BoxCollider>().SetSize({kFieldSize, 1, kFieldSize});
    field.AddComponent<NavSurface>();
    for (int i = 0; i < 25; ++i) {
        SphereCollider& zone = SceneObject::Create("Zone").AddComponent<SphereCollider>();
        zone.SetIsTrigger(true);
        zone.SetRadius(5);
        // The zones form a grid of five by five from -16 to 16. Zone 7, for example, is centred at
        // (0, 0, -8). They lie 8 apart with a radius of 5, so neighbours overlap and a figure can
        // be in several at once.
        zone.SetCenter(Vec3(i % 5 - 2, 0, i / 5 - 2) * 8.f);
    }
}

/// The same march as whole frames of animated figures that raise triggers: the engine's share of a level's
/// frame.
void CrowdOfFigures(benchmark::State& state) {
    const auto count = static_cast<int>(state.range());
    World world;
    MakeFieldWithTriggers();
    const Shared<AnimationSet> walk = MakeWalk();
    for (int i = 0; i < count; ++i) {
        SceneObject& figure = SceneObject::Create("Figure");
        for (int part = 0; part < kPartCount; ++part)
            SceneObject::Create(std::to_string(part), &figure.GetTransform());
        figure.AddComponent<Animator>().SetAnimations(walk);
        figure.AddComponent<CapsuleCollider>().SetCenter(kUp);
        // The agent is added while the arguments are evaluated, so it exists before the marcher
        // that keeps a reference to it.
        figure.AddComponent<Marcher>(figure.AddComponent<NavAgent>(), i, count);
    }
    support::MeasureFrames(state, world);
}

BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdAlone)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdOfFigures)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
