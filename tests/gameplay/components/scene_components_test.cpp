/*
 * Checks projectiles, ragdolls and figures steered over a navigation surface, by running them in
 * small scenes. The projectile tests share a scene file with a mortar and its target, and compare
 * the drawn arc with the flight of the shell. The others build a figure through LoadFigure, which
 * splices the wanted components into a scene with a camera overhead and walkable ground. Several
 * feed in degenerate input, such as zero, NaN or infinite vectors, and require finite poses
 * afterwards.
 */
#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "gameplay/component_test.h"
#include "gameplay/components/agent_drivers.h"
#include "gameplay/components/projectile_helper.h"
#include "gameplay/components/ragdoll_ctrl.h"

using namespace engine;

namespace {

class Projectiles : public ComponentTest {
protected:
    Projectiles() { LoadSceneFile("gameplay/components/scenes/arcs.scene.json"); }

    static ProjectileHelper& Mortar() { return Get<ProjectileHelper>("Mortar"); }
    static LineRenderer& Arc() { return Get<LineRenderer>("Mortar"); }
};

TEST_F(Projectiles, AShotLandsOnItsTargetInEitherMode) {
    Mortar().speed = 12;
    for (const bool useAngle : {true, false}) {
        Mortar().useAngle = useAngle;
        StepSeconds(1.1f);
        EXPECT_EQ(Arc().positions.size(), 21u);
        // The arc's points are in the mortar's own space, so the last one is brought into the
        // world before it is compared.
        EXPECT_THAT(Place("Mortar").TransformPoint(Arc().positions.back()), IsAt(4, 2, 3));
        Mortar().Fire();
        const Ref<SceneObject> shell = Mortar().GetCurProjectileObj();
        // A second shot at the same moment is refused, so the current shell remains the first one.
        Mortar().Fire();
        EXPECT_EQ(Mortar().GetCurProjectileObj(), shell);
        float nearest = 100;
        for (int i = 0; i < 150; ++i) {
            // At 12 a second a shell covers about 0.24 per step, so a passing shell is sampled
            // within some 0.12 of its closest point, inside the 0.2 allowed. The 150 steps make 3
            // seconds of flight.
            world.Step(0.02f);
            nearest = std::min(nearest,
                               glm::distance(shell->GetTransform().Position(), Place("Target").Position()));
        }
        EXPECT_LT(nearest, 0.2f);
    }
}

TEST_F(Projectiles, ASpeedGivesAHighAndALowArc) {
    float high = 0, low = 0;
    ASSERT_TRUE(ProjectileHelper::LaunchAngle(10, 10, 0, 9.81f, high, low));
    // On level ground sin(2a) = 9.81 * 10 / 10^2 = 0.981, so 2a is 78.81 or 101.19 degrees. The
    // two angles add up to 90.
    EXPECT_NEAR(low * kRadToDeg, 39.41f, 0.01f);
    EXPECT_NEAR(high * kRadToDeg, 50.59f, 0.01f);
    EXPECT_NEAR(ProjectileHelper::ProjectileArcPoints(2, 10, 10, 9.81f, high).back().y, 0, 1e-3f);
}

TEST_F(Projectiles, WhatCannotBeReachedKeepsTheAimAndNothingBecomesNaN) {
    Mortar().useAngle = false;
    Mortar().speed = 12;
    Step();
    const float elevation = Place("Barrel").Up().y;
    // A speed of 12 carries about 12^2 / 9.81 = 14.7 on level ground, far short of 90. The barrel
    // may still turn sideways, so only its elevation is compared.
    Place("Target").SetPosition({90, 0, 0});
    Step();
    EXPECT_EQ(Arc().tint, Mortar().errorColor);
    EXPECT_NEAR(Place("Barrel").Up().y, elevation, 1e-5f);

    for (const bool useAngle : {true, false}) {
        // The first three offsets have no horizontal distance, where a division by it would give
        // NaN; the last is nearly overhead and out of range.
        for (const Vec3& offset : {Vec3(), Vec3(0, 3, 0), Vec3(0, -3, 0), Vec3(1, 30, 0)}) {
            Mortar().useAngle = useAngle;
            Place("Target").SetPosition(Place("Mortar").Position() + offset);
            Step();
            EXPECT_NEAR(glm::length(Place("Barrel").Up()), 1, 1e-4f);
            // The squared length is finite only if all three coordinates are, so one check covers
            // the point.
            for (const Vec3& point : Arc().positions) ASSERT_TRUE(std::isfinite(SqrLength(point)));
        }
    }
}

class SceneComponents : public ComponentTest {
protected:
    SceneComponents() {
        // Written before any figure is loaded, because the Animator in LoadFigure names this file.
        WriteFile("figure.animations.json",
                  AsBytes(R"({"version": 1, "default": "idle", "states": {"idle": {}, "run": {}},
                                                        "triggers": {"walk": "run", "wait": "idle"}})"));
    }

    void LoadFigure(std::string_view components, std::string_view children = "") {
        // `components` follows the Animator and must be JSON members without outer braces; an
        // empty `children` leaves an empty list. The camera looks straight down and carries the
        // MainCamera tag, which Point relies on.
        LoadScene(fmt::format(R"([
            {{"name": "Camera", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0], "components": {{"Camera": {{}}}}}},
            {{"name": "Ground", "components": {{"BoxCollider": {{"center": [0, -0.5, 0], "size": [20, 1, 20]}}, "NavSurface": {{}}}}}},
            {{"name": "Figure", "components": {{"Animator": {{"animations": "figure.animations.json"}}, {}}}, "children": [{}]}}])",
                              components, children));
        Step();
    }

    /// A figure with a mover, which notes in `told` when it sets off and when it stops.
    NMAMover& LoadMover() {
        LoadFigure(R"("NavAgent": {"angularSpeed": 300}, "NMAMover": {})");
        NMAMover& mover = Get<NMAMover>("Figure");
        mover.OnMoveBegin.AddListener([this] { told += "begin "; });
        mover.OnMoveEnd.AddListener([this] { told += "end"; });
        return mover;
    }

    std::string told;
};

TEST_F(SceneComponents, ARagdollStandsUntilItIsLetGoAndThenFallsAwayFromABlast) {
    LoadFigure(
        R"("RagdollCtrl": {}, "SphereCollider": {"radius": 0.1, "isTrigger": true})",
        R"({"name": "Head", "position": [0, 2, 0], "components": {"RigidBody": {}, "BoxCollider": {"size": 0.4}}})");
    RagdollCtrl& ragdoll = Get<RagdollCtrl>("Figure");
    // The bones are still held, so this blast must leave no trace; the same call after UseRagdoll
    // moves the head.
    ragdoll.AddExplosionForce({-1, 2, 0}, 5, 3, 0);
    StepSeconds(1);
    EXPECT_THAT(Place("Head").Position(), IsAt(0, 2, 0));
    EXPECT_FALSE(Get<Collider>("Head").Enabled());
    EXPECT_TRUE(Get<Collider>("Figure").Enabled());

    ragdoll.UseRagdoll(true);
    ragdoll.AddExplosionForce({-1, 2, 0}, 5, 3, 0);
    StepSeconds(3);
    EXPECT_FALSE(Get<Animator>("Figure").Enabled());
    // The head's box is 0.4 high and rests on ground at 0, so its centre is at 0.2. The blast came
    // from x = -1 at the head's height, which drives it towards +x.
    EXPECT_NEAR(Place("Head").Position().y, 0.2f, 0.05f);
    EXPECT_GT(Place("Head").Position().x, 1);
}

TEST_F(SceneComponents, AMoverTurnsAtItsAgentsPaceAndTellsWhenItSetsOffAndStops) {
    NMAMover& mover = LoadMover();
    // Stopping a figure that stands still tells nothing, and a change of direction on the move is
    // no second start, so `told` ends with one pair.
    mover.MoveForward({});
    mover.MoveDir({0, 0, 1});
    mover.MoveForward({-1, 0, 0});
    Step(3);
    // Facing -x is a yaw of 270, and the shorter way there is backwards from 0. At 300 degrees a
    // second, three frames of 1/30 second turn 30 degrees, to 330.
    EXPECT_NEAR(Place("Figure").EulerAngles().y, 330, 0.1f);
    StepSeconds(1);
    EXPECT_THAT(Get<NavAgent>("Figure").Velocity(), IsAt(-3.5f, 0, 0, 0.01f));
    mover.MoveForward({});
    StepSeconds(0.5f);
    EXPECT_THAT(Get<NavAgent>("Figure").Velocity(), IsAt(0, 0, 0));
    EXPECT_EQ(told, "begin end");
}

TEST_F(SceneComponents, AMoverTakesAVectorWithoutLengthForAStopAndNeverSpins) {
    NMAMover& mover = LoadMover();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mover.MoveForward({nan, 0, 0});
    EXPECT_FALSE(mover.IsMoving());
    // The square of 1e-30 underflows to zero in a float, yet this still counts as setting off. The
    // vector after it holds a NaN and ends the move.
    mover.MoveForward({1e-30f, 0, 0});
    mover.MoveForward({0, nan, 1});
    EXPECT_EQ(told, "begin end");

    const float inf = std::numeric_limits<float>::infinity();
    // Neither vector can be normalised: a NaN spreads, and infinity divided by infinity is NaN.
    // The heading must stay exactly as it was.
    for (const Vec3& direction : {Vec3(nan, 0, 1), Vec3(inf, 0, -inf)}) {
        const Quat heading = Place("Figure").Rotation();
        mover.MoveDir(direction);
        StepSeconds(0.5f);
        EXPECT_EQ(Place("Figure").Rotation(), heading);
        EXPECT_TRUE(std::isfinite(SqrLength(Place("Figure").Position())));
    }
}

TEST_F(SceneComponents, ASceneMayNameEveryFieldThatItCanGive) {
    const char* const figures[] = {
        R"("NavAgent": {}, "NavAgentMove": {"agent": ".", "cam": "Camera"})",
        R"("LineRenderer": {}, "ProjectileHelper": {"lineRenderer": ".", "lastShotTime": 2, "currentSpeed": 3,
                                                    "currentAngle": 0.5})",
        R"("NavAgent": {}, "NavAgentLocomotion": {"anim": ".", "agent": ".", "antion": ".",
                                                 "smoothDeltaPosition": [1, 2], "velocity": [3, 4], "isMove": true})"};
    // The check after the loop reads the figure loaded last, so the entry with NavAgentLocomotion
    // must stay at the end.
    for (const char* figure : figures) EXPECT_NO_THROW(LoadFigure(figure)) << figure;
    EXPECT_EQ(Get<NavAgentLocomotion>("Figure").antion.Get(), &Get<Animator>("Figure"));
}

TEST_F(SceneComponents, ATapSendsAFigureWalkingThereAndItThenWaits) {
    LoadFigure(R"("NavAgent": {}, "NavAgentMove": {}, "NavAgentLocomotion": {})");
    Point({4, 0, 6}, true);
    Point({4, 0, 6}, false);
    // The way is sqrt(4^2 + 6^2) = 7.2 long, about 2 seconds at the agent's 3.5. After 1 second
    // the figure is still running, after 4 it has arrived.
    StepSeconds(1);
    EXPECT_EQ(Get<Animator>("Figure").CurrentState().name, "run");
    StepSeconds(3);
    EXPECT_THAT(Place("Figure").Position(), IsAt(4, 0, 6, 0.2f));
    EXPECT_EQ(Get<Animator>("Figure").CurrentState().name, "idle");
}

}  // namespace
