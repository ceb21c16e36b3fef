/*
 * Checks the helpers for colours, lists, angles, polygons, random choices, badges, parents and
 * posting, together with the sound manager's silence when it has nothing to play with. The tests
 * come in three groups by what they need: the first calls plain functions, the second runs in a
 * bare scene, and the third starts the whole game because it takes templates out of bundles by
 * name. Console output is part of what is checked, and taking it also clears it.
 */
#include "gameplay/util/game_util.h"

#include "app/register_types.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/runloop.h"
#include "framework/core/ui_root_2d.h"
#include "gameplay/sound/sound_mgr.h"
#include "gameplay/util/scene_object_extention.h"
#include "started_game.h"
#include "support/loopback_server.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::Key;
using RedDotPos = GameUtil::RedDotPos;

namespace {

TEST(GameUtil, ReadsAndWritesColoursAndLists) {
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(GameUtil::ColorToHex({1, 0.5f, 0, 1}), "FF8000FF");
    // A blank may stand in for a leading zero: the pairs are "ff", " 0", "33" and "00", and 0x33
    // is 51 of 255, or 0.2.
    EXPECT_EQ(GameUtil::HexRGBAToColor("ff 03300"), (Color{1, 0, 0.2f, 0}));
    // The fourth pair is ignored here and alpha is 1.
    EXPECT_EQ(GameUtil::HexRGBToColor("00FF0000"), (Color{0, 1, 0, 1}));
    EXPECT_THAT(GameUtil::SplitToIntArray("1| -2 |+3"), ElementsAre(1, -2, 3));
    // Refused are an empty text, one too short, one too long, digits that are not hex, and a sign,
    // even where the length of eight is right.
    for (const char* bad : {"", "FF0000", "#FF0000FF", "GG0000FF", "-10000FF"}) {
        EXPECT_THROW(GameUtil::HexRGBAToColor(bad), ArgumentError) << bad;
    }
    // An empty entry is refused also at the end of the list, and so is a number that does not fit
    // into 32 bits.
    for (const char* bad : {"", "1|", "1.5", "+-1", "99999999999"}) {
        EXPECT_THROW(GameUtil::SplitToIntArray(bad), ArgumentError) << bad;
    }
}

TEST(GameUtil, RoundsAnglesAndCountsRows) {
    // Only angles above 180 are turned back, so -190 stays as it is. Results have two decimals,
    // and a tie goes to the even digit: 0.125 becomes 0.12 but 0.375 becomes 0.38. 200.125 becomes
    // -159.875 and then -159.88.
    const std::pair<float, float> angles[] = {{350, -10},          {180, 180},      {540, 180},
                                              {-190, -190},        {0.125f, 0.12f}, {0.375f, 0.38f},
                                              {200.125f, -159.88f}};
    for (const auto& [angle, expected] : angles) EXPECT_EQ(GameUtil::StandardRot(angle), expected);
    // Each entry is count, columns and expected rows. A partly filled row counts, so 10 in 3
    // columns need 4. With no columns there is still one row if there is anything to show.
    const std::array<int, 3> grids[] = {{10, 3, 4}, {9, 3, 3}, {0, 3, 0}, {5, 0, 1}, {0, 0, 0}};
    for (const auto& [count, columns, rows] : grids) EXPECT_EQ(GameUtil::GetLineCount(count, columns), rows);
}

TEST(GameUtil, APolygonHasItsLowerEdgeButNotItsUpperOneOrItsNotch) {
    // Y and z are equal in each corner, so the XY and XZ tests see the same shape: a square of
    // side 4 with a notch from its top down to (2, 2). At x = 0.5 the notch begins at height 3.5,
    // so height 3 is still inside. The 9 in the points is the coordinate to be ignored.
    const std::vector<Vec3> notched{{0, 0, 0}, {4, 0, 0}, {4, 4, 4}, {2, 2, 2}, {0, 4, 4}};
    EXPECT_TRUE(GameUtil::IsInPolygonXY({1, 0, 9}, notched));
    EXPECT_TRUE(GameUtil::IsInPolygonXZ({0.5f, 9, 3}, notched));
    EXPECT_FALSE(GameUtil::IsInPolygonXY({2, 3, 0}, notched));
    EXPECT_FALSE(GameUtil::IsInPolygonXY({0, 4, 0}, notched));
    EXPECT_FALSE(GameUtil::IsInPolygonXY({}, {}));
}

TEST(GameUtil, RandomChoicesKeepTheirPromises) {
    const std::vector sorted{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector shuffled = sorted;
    GameUtil::Shuffle(shuffled);
    EXPECT_NE(shuffled, sorted);
    EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(sorted));
    // The first number is avoided if there is another to choose, so 1 of 1 gives 1 and 1 of 2
    // gives 2. The loop repeats this so that a lucky draw cannot hide a mistake.
    EXPECT_EQ(GameUtil::RandomLevelNum(1, 1), 1);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GameUtil::RandomLevelNum(1, 2), 2);
        EXPECT_NEAR(GameUtil::GetRandomNumber(4, 6), 5, 1);
    }
}

using GameUtilInScene = support::WorldTest;

TEST_F(GameUtilInScene, ABadgeSitsOnceInsideItsTargetsCorner) {
    RegisterAllTypes();
    const auto badge = ReadTemplate(R"({"name": "Dot", "components": {"RectTransform": {"sizeDelta": 20}}})");
    SceneObject& target = SceneObject::Create("Target");
    target.AddComponent<RectTransform>().SetSizeDelta({100, 60});
    EXPECT_FALSE(GameUtil::AddRedDot(badge, nullptr, RedDotPos::TopLeft));
    EXPECT_FALSE(GameUtil::AddRedDot(nullptr, target, RedDotPos::TopLeft));
    // Adding the same badge twice must leave one child, counted after a frame has passed.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(GameUtil::AddRedDot(badge, target, RedDotPos::TopLeft, {1, 0, 0}));
    Step();
    ASSERT_EQ(target.GetTransform().ChildCount(), 1);
    // The target's corner is at (-50, 30) from its middle. Half the badge's size of 20 moves it in
    // to (-40, 20), and the offset adds 1 to x.
    EXPECT_EQ(target.GetTransform().Find("TopLeft")->LocalPosition(), Vec3(-39, 20, 0));
    EXPECT_TRUE(GameUtil::RemoveRedDot(target, RedDotPos::TopLeft));
    Step();
    EXPECT_EQ(target.GetTransform().ChildCount(), 0);
}

TEST_F(GameUtilInScene, FindsTheGroundUnderTheMiddleOfTheScreen) {
    RegisterAllTypes();
    LoadScene(R"([{"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [45, 0, 0],
                   "components": {"Camera": {}}}])");
    // The camera is at height 10 and looks down at 45 degrees, so the ray has gone 8 forward when
    // it has sunk 8 to height 2.
    EXPECT_LT(glm::distance(GameUtil::GetWorldPositionByHeightCenter(2), Vec3(0, 2, 8)), 0.01);
}

TEST_F(GameUtilInScene, ANewParentKeepsTheWorldPoseOrTheLocalOneOrNeither) {
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    const auto adopted = [&](bool reset, bool copy) {
        Transform& child = SceneObject::Create("Child").GetTransform();
        child.SetPosition({1, 0, 0});
        SceneObjectExtention::CustomSetParent(child, &parent, reset, copy);
        return child.Position().x;
    };
    // The child was at 1 and the parent is at 10. Kept in the world it stays at 1, its local
    // position copied gives 11, and a reset puts it on the parent even if a copy is asked for too.
    // The extra parentheses keep the macro from splitting the array at its commas.
    EXPECT_THAT((std::array{adopted(false, false), adopted(false, true), adopted(true, true)}),
                ElementsAre(1, 11, 10));
}

TEST_F(GameUtilInScene, WithoutAPackageOrASourceTheSoundManagerStaysSilent) {
    SoundMgr& sound = *SoundMgr::Instance();
    sound.SetSoundEffect(true);
    sound.PlayBackgroundMusic(true, "music");
    sound.TurnBgAudio(true);
    EXPECT_FALSE(sound.PlayAudio("click", 1, false));
}

TEST_F(GameUtilInScene, PostsTheCallersFieldsWithThoseOfTheDeviceButNeverOverThem) {
    Zol::Runloop::Instance();
    support::LoopbackServer server;
    server.Route("/data", {.body = "thanks"});
    TextMap clashing{{"platform", "mine"}};
    // One of the device's own fields is called "platform", so the call throws rather than replace
    // the caller's value. The single request counted below shows that nothing was sent for it.
    EXPECT_THROW(GameUtil::SendDataToServer(server.Url("/data"), clashing), ArgumentError);
    TextMap fields{{"score", "7"}};
    GameUtil::SendDataToServer(server.Url("/data"), fields);
    // The answer arrives in a later frame. Taking the warnings clears them, so each check sees
    // only those that are new.
    StepUntil(
        [&] { return testing::Value(console.Take(ConsoleLevel::Warning), Contains("Post==>>>thanks")); });
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0].query, ElementsAre(Key("score"), Key("platform"), Key("device_model"),
                                                        Key("system_version"), Key("gamekey")));
}

using GameUtilInGame = StartedGame;

TEST_F(GameUtilInGame, PlacesTemplatesOfBundlesByName) {
    const auto shown = GameUtil::ShowInUIRoot("Audio", "soundEffect", Zol::UILayer::HighLayer);
    EXPECT_EQ(shown->GetTransform().Parent()->Owner().Name(), "HighLayer");
    EXPECT_FALSE(GameUtil::ShowInUIRoot("Audio", "nothing", Zol::UILayer::HighLayer));

    const Transform& anchor = SceneObject::Create("Anchor").GetTransform();
    // The second badge on the anchor must not add another child, and a node that is not found is
    // logged without a throw.
    for (const char* name : {"Anchor", "Anchor", "Nowhere"})
        GameUtil::Add3dUiRedDot("Audio", name, "soundEffect");
    EXPECT_EQ(anchor.ChildCount(), 1);
    EXPECT_THAT(console.TakeLogErrors(),
                ElementsAre("could not load res nothing from Audio", "找不到节点: Nowhere"));
    // The badge goes although this is not the name it was added under.
    GameUtil::RemoveRedDot("Anchor", "anything");
    game.Step();
    EXPECT_EQ(anchor.ChildCount(), 0);
}

}  // namespace
