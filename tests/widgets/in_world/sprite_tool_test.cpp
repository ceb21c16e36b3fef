/*
 * Moves, scales and removes a sprite through the pointer, in a scene loaded anew for each test.
 * Drag holds the pointer down at each point in turn and releases it at the last, so its list must
 * not be empty.
 */
#include "gameplay/component_test.h"
#include "widgets/register_types.h"
#include "widgets/sprite_tool/dax_sprite.h"

using namespace engine;

namespace {

/// A sprite of 2 by 1 at the origin.
class SpriteTool : public ComponentTest {
protected:
    SpriteTool() {
        RegisterWidgetTypes();
        LoadSceneFile("widgets/in_world/scenes/sprite_tool.scene.json");
        Step();
        sticker = Place("Change").Parent();
    }

    void Drag(std::initializer_list<Vec3> points) {
        for (const Vec3& point : points) Point(point, true);
        Point(*std::rbegin(points), false);
    }

    Ref<Transform> sticker;
};

TEST_F(SpriteTool, TheSpriteIsMovedByDragsOnItAloneAndWithoutAJump) {
    // Starts above the sprite, whose top is at y 0.5.
    Drag({{0, 1, 0}, {1, 2, 0}});
    EXPECT_THAT(sticker->Position(), IsAt(0, 0, 0));
    Drag({{0, 0, 0}, {0.5f, 1, 0}});
    EXPECT_THAT(sticker->Position(), IsAt(0.5f, 1, 0));
    // Grabbed away from its centre at (0.5, 1), the sprite moves by the drag's (0, -1) and does
    // not jump to the pointer.
    Drag({{0, 0.7f, 0}, {0, -0.3f, 0}});
    EXPECT_THAT(sticker->Position(), IsAt(0.5f, 0, 0));
}

TEST_F(SpriteTool, TheChangeHandleStaysUnderThePointerAlsoPastTheCentre) {
    // The handle goes from 1.118 to 0.559 away from the centre, which halves the scale.
    Drag({{1, -0.5f, 0}, {0.5f, -0.25f, 0}, {0, 0, 0}, {0.25f, 0.5f, 0}});
    EXPECT_THAT(sticker->LocalScale(), IsAt(0.5f, 0.5f, 0.5f));
    EXPECT_THAT(Place("Change").Position(), IsAt(0.25f, 0.5f, -0.05f));

    sticker->Owner().GetComponent<DaxSprite>()->SetStatus(DaxSprite::kTurnAndScale);
    Get<SpriteLogic>("Tool").SetEnabled(false);
    Drag({{0, 0, 0}, {1, 1, 0}});
    EXPECT_THAT(sticker->LocalScale(), IsAt(0.5f, 0.5f, 0.5f));
}

TEST_F(SpriteTool, TheRemoveHandleDeletesItAndAMissingSpriteIsAnError) {
    sticker->Owner().GetComponent<DaxSprite>()->SetSprite(nullptr);
    EXPECT_THAT(console.TakeErrors(), testing::ElementsAre("图片未设置"));
    // A single point is a click in place.
    Drag({{-1, 0.5f, 0}});
    EXPECT_FALSE(sticker);
}

}  // namespace
