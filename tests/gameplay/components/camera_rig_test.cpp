/*
 * Checks where the camera rig stands and looks, by stepping a small world and reading the camera's
 * transform. A test first calls Load with the components it wants beside the CameraController,
 * because the lookups by name need that scene. It then feeds mouse, pad or keys through InputFeed,
 * or moves the hero or a wall, and steps until the expected pose is due. Buttons and keys stay
 * down across steps until a test releases them.
 */
#include <fmt/core.h>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "gameplay/camera/tps/aiming.h"
#include "gameplay/camera/tps/camera_controller.h"
#include "gameplay/camera/tps/follow.h"
#include "gameplay/camera/tps/free_form.h"
#include "gameplay/component_test.h"

using namespace engine;
using namespace Tps;

namespace {

/// A hero at the origin on solid ground, and the camera 5 behind the pivot at (0, 1, 0).
class CameraRig : public ComponentTest {
protected:
    void Load(std::string_view components = R"("FreeForm": {})") {
        InputFeed::SetMouseIsTouch(false);
        // Braces are doubled for fmt, and `components` fills the one single pair. It must hold
        // JSON members without outer braces or a trailing comma, as the CameraController follows
        // it.
        LoadScene(fmt::format(R"([
            {{"name": "Ground", "components": {{"BoxCollider": {{"center": [0, -0.5, 0], "size": [50, 1, 50]}}}}}},
            {{"name": "Hero", "layer": 9, "components": {{"CapsuleCollider": {{"center": [0, 1, 0]}}, "SkinnedMeshRenderer": {{}}}}}},
            {{"name": "Camera", "position": [0, 1, -5], "components": {{{}, "CameraController": {{
                "target": "Hero", "collisionLayer": ["Default"], "playerLayer": [9], "hideSkinnedMeshRenderers": true}}}}}}])",
                              components));
        Step();
    }

    /// Its near face is `distance` behind the hero.
    static SceneObject& BuildWall(float distance, float thickness) {
        SceneObject& wall = SceneObject::Create("Wall");
        // The box is centred on its position: 2 and 0.2 give a centre at -2.1 and a wall from -2
        // to -2.2.
        wall.GetTransform().SetPosition({0, 2, -distance - thickness / 2});
        wall.AddComponent<BoxCollider>().SetSize({10, 4, thickness});
        return wall;
    }

    /// Moves the mouse so that its axes read `axes` in each of the frames.
    void MoveMouse(const Vec2& axes, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            InputFeed::MoveMouseBy(axes * 10.f);
            Step();
        }
    }

    static CameraController& Rig() { return Get<CameraController>("Camera"); }
    static Transform& Eye() { return Place("Camera"); }
};

TEST_F(CameraRig, ItKeepsBehindAThinWallAndPullsInAtAThickOne) {
    Load();
    SceneObject& fence = BuildWall(2, 0.2f);
    Step(10);
    EXPECT_NEAR(Rig().GetThickness(), 0.2f, 0.02f);
    EXPECT_THAT(Eye().Position(), IsAt(0, 1, -5));

    // Two walls of 0.2 count as 0.4, too thick to ignore, so the camera stops 0.5 before the
    // nearer face: 2 - 0.5 = 1.5. A single step shows that pulling in is not eased.
    BuildWall(4, 0.2f);
    Step();
    EXPECT_THAT(Eye().Position(), IsAt(0, 1, -1.5f, 0.02f)) << "Thin walls add up";
    // Both walls share a name; once the fence is gone, Find can only return the second.
    DestroyNow(fence);
    DestroyNow(SceneObject::Find("Wall"));
    BuildWall(3, 1);
    Step(10);
    EXPECT_THAT(Eye().Position(), IsAt(0, 1, -2.5f, 0.02f));
}

TEST_F(CameraRig, ItEasesBackOutAndHidesTheHeroWhileTooClose) {
    Load();
    Rig().desiredDistance = 0.2f;
    Step(60);
    EXPECT_FALSE(Get<SkinnedMeshRenderer>("Hero").Enabled());
    Rig().desiredDistance = 5;
    SceneObject& wall = BuildWall(3, 1);
    Step(60);
    EXPECT_TRUE(Get<SkinnedMeshRenderer>("Hero").Enabled());
    EXPECT_NEAR(Rig().Distance(), 2.5f, 0.02f);
    // Ten steps ease it from 2.5 to 3.5. At that pace the last 1.5 takes 15 of the 30 steps below,
    // and it arrives at exactly 5.
    DestroyNow(wall);
    Step(10);
    EXPECT_THAT(Eye().Position(), IsAt(0, 1, -3.5f, 0.02f));
    Step(30);
    EXPECT_EQ(Rig().Distance(), 5);
}

TEST_F(CameraRig, AColliderOutsideThePlayerLayerIsWarnedOf) {
    Load();
    EXPECT_THAT(console.Take(ConsoleLevel::Warning), testing::IsEmpty());
    Rig().InitFromTarget(Place("Ground"));
    EXPECT_THAT(console.Take(ConsoleLevel::Warning),
                testing::ElementsAre(testing::StartsWith("The target \"Ground\" has a collider")));
}

TEST_F(CameraRig, TheMouseOrbitsWhileAButtonIsHeldAndTheWheelZoomsWithinLimits) {
    Load();
    MoveMouse({10, 0});
    EXPECT_THAT(Eye().Position(), IsAt(0, 1, -5));
    InputFeed::SetMouseButton(kRightMouseButton, true);
    // Six frames of 10 make a quarter turn, 1.5 degrees per unit. The camera then looks along +x
    // and so stands at x = -5.
    MoveMouse({10, 0}, 6);
    EXPECT_THAT(Eye().Position(), IsAt(-5, 1, 0));
    EXPECT_TRUE(Input::IsCursorLocked() && !Input::IsCursorVisible());
    MoveMouse({0, -7}, 30);
    EXPECT_NEAR(Eye().EulerAngles().x, 84, 0.1f) << "It never tips over the top";
    InputFeed::SetMouseButton(kRightMouseButton, false);
    Step();
    EXPECT_TRUE(!Input::IsCursorLocked() && Input::IsCursorVisible());

    std::vector<float> distances;
    // The rig starts at its farthest, 5, so the first notch outwards changes nothing. Each notch
    // inwards takes 1 off until the fifth meets the lower limit of 1.
    for (const float notches : {-1.f, 1.f, 1.f, 1.f, 1.f, 1.f, -1.f}) {
        InputFeed::Scroll(notches);
        Step();
        distances.push_back(Rig().desiredDistance);
    }
    EXPECT_THAT(distances, testing::ElementsAre(5, 4, 3, 2, 1, 1, 2));
}

TEST_F(CameraRig, ThePadOrbitsAndCanTurnTheHero) {
    Load(R"("FreeForm": {"controllerEnabled": true, "forceCharacterDirection": true})");
    InputFeed::SetPadAxis(3, 1);
    InputFeed::SetPadAxis(4, 1);
    Step(20);
    // Each frame adds 1 degree of yaw and 0.7 of pitch; the factor leaves roll out of the
    // comparison.
    EXPECT_THAT(Eye().EulerAngles() * Vec3(1, 1, 0), IsAt(14, 20, 0, 0.05f));
    EXPECT_NEAR(Place("Hero").EulerAngles().y, 20, 0.05f);
}

TEST_F(CameraRig, OnTheGroundItLooksUpInPlace) {
    Load(R"("FreeForm": {"cameraMode": "Always"})");
    MoveMouse({0, 2}, 10);
    ASSERT_FALSE(Rig().IsInNormalMode());
    const Vec3 onGround = Eye().Position();
    EXPECT_NEAR(onGround.y, 0.5f, 0.1f);
    MoveMouse({0, 7}, 30);
    EXPECT_THAT(Eye().Forward(), IsAt(0, 1, 0, 0.01f));
    EXPECT_THAT(Eye().Position(), IsNear(onGround, 0.5f));
    // The 210 units above end at straight up and the excess is not stored, so 110 downwards are
    // enough to raise the camera over the pivot again.
    MoveMouse({0, -5}, 22);
    EXPECT_TRUE(Rig().IsInNormalMode());
    EXPECT_GT(Eye().Position().y, 1);
    EXPECT_NEAR(Eye().Position().x, 0, 0.01f);
}

TEST_F(CameraRig, ItLooksWhereTheHeroLooksOrBacksAwayTo) {
    Load(R"("Follow": {"rotationSpeed": 5})");
    Place("Hero").SetEulerAngles({0, 90, 0});
    StepSeconds(2);
    EXPECT_THAT(Eye().Forward(), IsAt(1, 0, 0, 0.01f));
    // The hero still faces +x, so this is a step backwards, and the camera turns to the motion
    // rather than to the facing.
    Place("Hero").SetPosition({-0.1f, 0, 0});
    StepSeconds(2);
    EXPECT_THAT(Eye().Forward(), IsAt(-1, 0, 0, 0.01f));
}

TEST_F(CameraRig, ItLooksUpTheSlopeThatTheHeroStandsOn) {
    Load(R"("Follow": {"rotationSpeed": 5, "rotationSpeedSlopes": 1000, "layerMask": ["Default"]})");
    // The ground's top face passes through the origin it turns about, so the hero at 0.5 stays
    // above it. The slope runs along (0, sin 30, cos 30) = (0, 0.5, 0.866).
    Place("Ground").SetEulerAngles({-30, 0, 0});
    Place("Hero").SetPosition({0, 0.5f, 0});
    StepSeconds(2);
    EXPECT_THAT(Eye().Forward(), IsAt(0, 0.5f, 0.866f, 0.01f));
}

TEST_F(CameraRig, SmoothingTrailsTheHeroAndTheMouseAndThenCatchesUp) {
    Load(R"("FreeForm": {"cameraMode": "Always", "smoothing": true})");
    Rig().smoothTargetMode = true;
    Place("Hero").SetPosition({1, 0, 0});
    Step();
    // In one frame the pivot covers the fraction smoothTargetValue * delta of the way left, which
    // is 1 here.
    EXPECT_NEAR(Eye().Position().x, Rig().smoothTargetValue * Time::Delta(), 1e-3f);
    MoveMouse({20, 0});
    EXPECT_LT(Eye().EulerAngles().y, 5);
    StepSeconds(4);
    // Once caught up, 20 units are a turn of 30 degrees: 5 sin 30 = 2.5 left of the hero at x = 1,
    // and 5 cos 30 = 4.33 behind.
    EXPECT_THAT(Eye().Position(), IsAt(1 - 2.5f, 1, -4.33f, 0.02f));
}

TEST_F(CameraRig, TheHeroIsHiddenWhileInsideTheCamerasTrigger) {
    Load(R"("SphereCollider": {"isTrigger": true, "radius": 2}, "RigidBody": {"isKinematic": true})");
    Eye().Owner().SetLayer(9);
    // At 2 the trigger of radius 2 reaches the hero's middle, at 5 it falls short.
    for (const float distance : {2.f, 5.f}) {
        Rig().desiredDistance = distance;
        Step(40);
        EXPECT_EQ(Get<SkinnedMeshRenderer>("Hero").Enabled(), distance == 5) << distance;
    }
}

TEST_F(CameraRig, OrbitingSuspendsFollowingUntilMotionOrTimeOrRelease) {
    Load(R"("FreeForm": {}, "Follow": {}, "DisableFollow": {})");
    // Leaves following suspended with the button still down, so that each case below has a single
    // cause for its return.
    const auto orbit = [&] {
        StepSeconds(3);
        InputFeed::SetMouseButton(kLeftMouseButton, true);
        MoveMouse({5, 0}, 3);
        Step(2);
        EXPECT_FALSE(Get<Follow>("Camera").follow);
    };
    orbit();
    StepSeconds(1.1f);
    EXPECT_TRUE(Get<Follow>("Camera").follow);
    orbit();
    Place("Hero").SetPosition({0, 0, 0.1f});
    Step();
    EXPECT_TRUE(Get<Follow>("Camera").follow);
    orbit();
    InputFeed::SetMouseButton(kLeftMouseButton, false);
    Step();
    EXPECT_TRUE(Get<Follow>("Camera").follow);
}

TEST_F(CameraRig, ItLocksOnToTheNearestTargetWhileThereIsOne) {
    Load(R"("FreeForm": {}, "LockOnTarget": {})");
    InputFeed::SetMouseButton(kRightMouseButton, true);
    Step(2);
    EXPECT_TRUE(Get<FreeForm>("Camera").cameraEnabled);
    // The farther target is listed first, so a choice by order would fail. The offset lifts the
    // near one to the camera's height of 1, which makes the expected view level.
    LoadScene(R"([{"name": "Far", "position": [-30, 1, 0], "components": {"Targetable": {}}},
                  {"name": "Near", "position": [20, 0, 0], "components": {"Targetable": {"offset": [0, 1, 0]}}}])",
              LoadMode::Additive);
    StepSeconds(3);
    EXPECT_FALSE(Get<FreeForm>("Camera").cameraEnabled);
    EXPECT_THAT(Eye().Forward(), IsAt(1, 0, 0, 0.01f));
    for (const char* name : {"Near", "Far"}) DestroyNow(SceneObject::Find(name));
    Step();
    EXPECT_TRUE(Get<FreeForm>("Camera").cameraEnabled);
}

TEST_F(CameraRig, AimingSlidesItOverEitherShoulder) {
    Load(R"("OverTheShoulder": {"maxValue": 1})");
    InputFeed::SetMouseButton(kRightMouseButton, true);
    StepSeconds(2);
    EXPECT_THAT(Eye().Position(), IsAt(1, 1, -5));
    InputFeed::SetKey(Key::LeftShift, true);
    StepSeconds(2);
    EXPECT_THAT(Eye().Position(), IsAt(-1, 1, -5));
    // Shift is still down, yet the camera returns to the middle: without aiming, shift has no
    // effect.
    InputFeed::SetMouseButton(kRightMouseButton, false);
    StepSeconds(2);
    EXPECT_THAT(Eye().Position(), IsAt(0, 1, -5));
}

}  // namespace
