/*
 * Checks that the HUD keeps one label for each player, places it over the player on the screen,
 * and drops it with its player or on a reset. The label belongs to a UI layer with a camera of its
 * own, so positions are compared in screen space.
 */
#include "gameplay/components/player_hud.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/ui_root_2d.h"
#include "gameplay/services/started_game.h"

using namespace engine;

namespace {

using PlayerLabels = StartedGame;

TEST_F(PlayerLabels, EachPlayerHasOneThatKeepsOverItUntilItIsGone) {
    SceneObject& camera = SceneObject::Create("camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    SceneObject& hub = SceneObject::Create("hub");
    hub.AddComponent<RectTransform>();
    Transform& fallen = SceneObject::Create("fallen").GetTransform();
    Transform& player = SceneObject::Create("player").GetTransform();
    player.SetPosition({1, 2, 10});

    PlayerHud& hud = camera.AddComponent<PlayerHud>();
    hud.Init();
    // The player is added twice but gets one label. The fallen one comes first, so the player's
    // label is child 1.
    for (Transform* each : {&fallen, &player, &player}) hud.AddPlayer(*each, hub);
    const Transform& layer = *Zol::UIRoot2d::Instance()->GetLayerByIndex(0);
    ASSERT_EQ(layer.ChildCount(), 2);
    const Transform& label = layer.Child(1);
    EXPECT_FALSE(label.Owner().ActiveSelf());

    hud.ShowHub(player, true);
    // Its label is still there at this point, so the next frames must cope with a target that is
    // gone; the check for errors at the end covers this.
    Destroy(fallen.Owner());
    StepSeconds(0.1f);
    EXPECT_TRUE(label.Owner().ActiveSelf());
    const Vec2 shown = Zol::UIRoot2d::Instance()->uiCam->WorldToScreenPoint(label.Position());
    EXPECT_LT(glm::distance(shown, Vec2(Camera::Main()->WorldToScreenPoint(player.Position()))), 0.5f);

    hud.Reset();
    StepSeconds(0.1f);
    EXPECT_EQ(layer.ChildCount(), 0);
    EXPECT_THAT(console.TakeErrors(), testing::IsEmpty());
}

}  // namespace
