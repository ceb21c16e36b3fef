/*
 * Checks how cameras place themselves and fit their view to the screen. The level camera turns
 * with its target, two components adapt a perspective and an orthographic view to tall screens,
 * and a shake moves the viewport for a while and puts it back. The expected numbers follow from a
 * design of 750 by 1334.
 */
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/core/game_app.h"
#include "gameplay/camera/camera_fit.h"
#include "gameplay/camera/camera_shake.h"
#include "gameplay/camera/level_camera.h"
#include "level_test.h"

using namespace engine;

namespace {

using Cameras = LevelTest;

TEST_F(Cameras, RotateModeSwingsAboutTheOriginAndStaysWhenItsTargetGoes) {
    LevelCamera& camera = *LevelCamera::Instance();
    camera.followMode = EnumFollowMode::kFollowRotate;
    Transform& target = SceneObject::Create("Target").GetTransform();
    camera.Follow(target);
    target.SetPositionAndRotation({5, 2, 5}, AngleAxis(90, kUp));
    Destroy(target.Owner());
    Step(3);
    // The offset (0, 10, -10) turned by 90 degrees is (-10, 10, 0). Only the target's height of 2
    // is added; its x and z of 5 are left out.
    EXPECT_LT(glm::distance(PositionOf(camera), Vec3(-10, 12, 0)), 0.001);
    EXPECT_LT(Angle(camera.GetTransform().Rotation(), FromEuler({45, 90, 0})), 0.1);
}

TEST_F(Cameras, ATallScreenWidensTheViewOnlyInsideTheGame) {
    // Makes a new camera for each size, so that no earlier adjustment carries over.
    const auto adjusted = [&](int width, int height) {
        Screen::SetSize(width, height);
        auto& camera = SceneObject::Create("Adjusted").AddComponent<Camera>();
        camera.Owner().AddComponent<CamAdjust>();
        Step();
        return camera.fieldOfView;
    };
    EXPECT_EQ(adjusted(1080, 2340), 60);
    SceneObject::Create("App").AddComponent<Zol::GameApp>().SetEnabled(false);
    // At the design's width of 750, a screen of 1080 by 2340 is 1625 high, against 1334 in the
    // design. 1080 by 1500 comes to only 1042, so its view stays as it is.
    EXPECT_FLOAT_EQ(adjusted(1080, 2340), 60.f * 1625 / 1334);
    EXPECT_EQ(adjusted(1080, 1500), 60);
}

TEST_F(Cameras, AnOrthographicViewFitsTheDesignsWidthAndKeepsItsBottomEdge) {
    Screen::SetSize(1080, 2340);
    auto& handler = SceneObject::Create("Flat").AddComponent<CameraSizeHandler>();
    handler.cam = handler.Owner().AddComponent<Camera>();
    handler.width = 7.5f;
    handler.height = 13.34f;
    Step();
    // Half the height that keeps 7.5 units across is 7.5 * 2340 / 1080 / 2 = 8.125. The design's
    // half is 6.67, so the camera rises by the difference of 1.455 to hold the bottom edge.
    EXPECT_FLOAT_EQ(handler.cam->orthographicSize, 8.125f);
    EXPECT_NEAR(PositionOf(handler).y, 1.455, 1e-4);
}

TEST_F(Cameras, AShakeJittersTheViewportRestoresItAndCanBeRepeated) {
    const Ref<Camera> camera = Camera::Main();
    CameraShake::Instance()->Shake(camera, 3, 0.2f);
    for (int shake = 0; shake < 2; ++shake) {
        Step(2);
        EXPECT_NE(camera->viewport.x, 0);
        // The left edge moves while the right one stays, so the width changes along with x.
        EXPECT_FLOAT_EQ(camera->viewport.Max().x, 1);
        StepSeconds(0.2f);
        EXPECT_EQ(camera->viewport, (Rect{0, 0, 1, 1}));
        // Setting the flag alone starts another shake with the camera, strength and time given
        // before.
        CameraShake::Instance()->isShake = true;
    }
}

}  // namespace
