/*
 * Checks the animated effects: coins that fly into a counter, a ring with a moving needle, and the
 * clean-up of animated widgets that are cut short. The coin and ring tests step through an
 * animation and compare positions, angles and colours with values worked out from the geometry of
 * the scene. The last test starts one widget after another, interrupts it in four different ways
 * and requires that no tween, timer or routine is left pending.
 */
#include <set>

#include "engine/ui/image.h"
#include "widget_test.h"
#include "widgets/effects/ry_ring_marker.h"
#include "widgets/effects/ui_currency_collect.h"
#include "widgets/panels/tabs.h"
#include "widgets/progress/progress_bars.h"
#include "widgets/progress/ry_image_count_down.h"
#include "widgets/text/ry_text_change.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Also used by the clean-up test below, so a scene that includes it needs objects named Icon and
// Purse.
constexpr const char* kCoinFly = R"("UICurrencyCollect": {"iconTemplate": "Icon", "startTarget": "Icon",
    "collectTarget": "Purse", "cnt": 5, "range": 40, "timeToStop": 0.6, "minTimeToCollect": 0.3,
    "maxTimeToCollect": 0.6, "endScale": 0.5})";

class Coins : public WidgetTest {
protected:
    Coins() {
        LoadCanvas(Box("Fly", kCoinFly, 0, Box("Icon", R"("Image": {})", -100)) + "," +
                   Box("Purse", "", 150));
    }

    static UICurrencyCollect& Fly() { return Get<UICurrencyCollect>("Fly"); }
    // The template lies below Fly too but is not counted, as the expected numbers start at 1.
    // Neither are coins that have arrived, although they still exist for a while.
    static std::vector<Ref<Image>> Icons() { return Find("Fly").GetComponentsInChildren<Image>(); }
    static size_t IconCount() { return Icons().size(); }
};

TEST_F(Coins, AppearOneAFrameAndFlyIntoTheCounter) {
    // The count inside the note shows that the callback runs after the last coin has disappeared
    // from view.
    Fly().PlayCurrencyFly([this] { Note(fmt::format("done{}", IconCount())); });
    EXPECT_TRUE(Fly().isPlaying());
    EXPECT_THAT(Watch(5, IconCount), ElementsAre(1, 2, 3, 4, 5));
    // Playing covers only the phase in which coins appear. They are still in the air when it turns
    // false.
    EXPECT_FALSE(Fly().isPlaying());
    // Collected now, because the search no longer finds the coins once they have landed.
    const std::vector<Ref<Image>> icons = Icons();
    for (const Ref<Image>& icon : icons)
        EXPECT_LE(glm::distance(icon->GetTransform().Position(), Vec3(100, 200, 0)), 40);

    // Stopping takes 0.6 seconds and the slowest flight another 0.6, so 2 seconds are enough even
    // with the coins starting on different frames.
    StepSeconds(2);
    EXPECT_EQ(TakeNotes(), "done0");
    for (const Ref<Image>& icon : icons) {
        EXPECT_THAT(icon->GetTransform().Position(), IsAt(350, 200, 0));
        EXPECT_THAT(icon->GetTransform().LocalScale(), IsAt(0.5f, 0.5f, 0.5f));
    }
    // Landed coins are hidden first and destroyed some seconds later, so the parent empties only
    // now.
    StepSeconds(6);
    EXPECT_EQ(TransformOf("ParentOfCurrency").ChildCount(), 0);
}

TEST_F(Coins, ABurstAtOnceMovesOutwardAndALaterOneDoesNotPayAgain) {
    Fly().currencyExpType = CurrencyExpType::kExpo;
    Fly().PlayCurrencyFly(Noting("done"));
    // In this mode the five coins exist at once and start from the same point, instead of one a
    // frame around it.
    ASSERT_EQ(IconCount(), 5u);
    const Transform& icon = Icons().front()->GetTransform();
    EXPECT_THAT(icon.Position(), IsAt(100, 200, 0));
    StepSeconds(0.5f);
    EXPECT_GT(glm::distance(icon.Position(), Vec3(100, 200, 0)), 1);
    StepSeconds(2);

    // The key starts another burst without a callback. The earlier one must not be called again,
    // so the notes hold a single word after both.
    InputFeed::SetKey(Key::R, true);
    EXPECT_EQ(Watch(60, IconCount).front(), 5u);
    EXPECT_EQ(TakeNotes(), "done");
}

TEST_F(Coins, NoneAtAllOrSwitchingOffNeverCallsBack) {
    Fly().PlayCurrencyFly(Noting("cut"));
    // At 0.8 seconds the coins have stopped, which takes 0.6, and are on their way. Switching off
    // then removes them at once and drops the callback.
    StepSeconds(0.8f);
    Fly().SetEnabled(false);
    EXPECT_EQ(IconCount(), 0u);

    Fly().SetEnabled(true);
    Fly().cnt = 0;
    Fly().PlayCurrencyFly(Noting("none"));
    StepSeconds(2);
    EXPECT_EQ(TransformOf("ParentOfCurrency").ChildCount(), 0);
    EXPECT_EQ(TakeNotes(), "");
}

TEST(QuadraticBezier, LeansHalfwayToItsControlPoint) {
    // At one half the weights are 1/4, 1/2 and 1/4, so y is 4 / 2 = 2, half the height of the
    // control point.
    EXPECT_THAT((QuadraticBezier{{0, 0, 0}, {1, 4, 0}, {2, 0, 0}}).PointAt(0.5f), IsAt(1, 2, 0));
}

class Rings : public WidgetTest {
protected:
    /// The needle spans 20 degrees.
    Rings() {
        // The needle is 35.27 wide at a distance of 100 from the centre. Half of it, 17.635 / 100,
        // is the tangent of 10 degrees.
        LoadCanvas(Box("Ring", R"("RyRingMarker": {"marker": "Needle", "activer": "Zone", "ringer": "Rim"})",
                       0, Box("Zone", R"("Image": {})") + "," + Box("Rim", "") + R"(,
            {"name": "Needle", "components": {"RectTransform": {"anchoredPosition": [0, 100], "sizeDelta": 35.27}},
             "children": [{"name": "Handle", "position": [0, 10, 0]}]})"));
        Ring().Init();
    }

    static RyRingMarker& Ring() { return Get<RyRingMarker>("Ring"); }
    // Gives the angle between -180 and 180, so that a turn to the right comes out negative.
    static float AngleOf(std::string_view part) { return DeltaAngle(0, TransformOf(part).EulerAngles().z); }

    /// Runs with the zone held at one angle, until the needle is about to leave the other.
    void Start(float zone, float needle) {
        TransformOf("Zone").SetEulerAngles({0, 0, zone});
        TransformOf("Needle").SetEulerAngles({0, 0, needle});
        // A range of 0 keeps the zone at the angle just set. The needle then rests for the 15
        // frames that follow.
        Ring().StartRun(0);
        Step(15);
    }
};

TEST_F(Rings, TheZoneJumpsByAWholeAngleAndTheRimKeepsTurning) {
    std::set<int> angles;
    // So many draws make it practically certain that both limits turn up. The last check shows the
    // gap: after -20 the next value is at least 20, so the zone never jumps by a small angle.
    for (int i = 0; i < 2000; ++i) angles.insert(RyRingMarker::RandomDegree(40));
    EXPECT_EQ(*angles.begin(), -40);
    EXPECT_EQ(*angles.rbegin(), 40);
    EXPECT_GE(*angles.upper_bound(-20), 20);

    Ring().StartRun(40);
    Step(90);
    EXPECT_NEAR(std::abs(AngleOf("Zone")), 30, 10.01f);
    EXPECT_NEAR(AngleOf("Rim"), -90, 0.01f);
}

TEST_F(Rings, TheNeedleTakesTheShortWayAndTheZoneIsRedOnlyAroundIt) {
    const struct {
        // The last two rows lie on both sides of 180 degrees. From -163 to 175 the short way is
        // -22, not 338, so the needle must turn backwards.
        float zone, needle, turn;
    } cases[] = {{40, 18, 5}, {-40, -18, -5}, {175, -163, -5}, {-175, 163, 5}};
    for (const auto& [zone, needle, turn] : cases) {
        Start(zone, needle);
        std::string colours;
        for (int frame = 1; frame <= 8; ++frame) {
            Step();
            colours += Get<Image>("Zone").GetColor().r == 1 ? 'R' : 'g';
        }
        // In the first row the needle reads 23, 28, 33 and so on up to 58. It is red at 33 to 48,
        // at most 8 degrees from the zone at 40, and not at 28 or 53, which are 12 and 13 away.
        // That fits the needle's half width of 10.
        EXPECT_EQ(colours, "ggRRRRgg") << zone;
        EXPECT_NEAR(DeltaAngle(needle, AngleOf("Needle")), 8 * turn, 0.1f);
    }
}

TEST_F(Rings, TheHandleIsReportedWhileTheNeedleTurns) {
    std::vector<Vec3> places;
    Ring().BindHandle3d([&](const Vec3& place) { places.push_back(place); });
    Start(120, 85);
    Step();
    // One frame turns the needle from 85 to 90 degrees. The handle, 10 above the needle's centre
    // at (200, 300), thereby swings to its left. A single entry shows that the resting frames
    // reported nothing.
    EXPECT_THAT(places, ElementsAre(IsAt(190, 300, 0)));
}

using CutShort = WidgetTest;

TEST_F(CutShort, NoWidgetLeavesATweenTimerOrRoutineBehind) {
    const auto idle = [] {};
    const auto tap = [this] { Tap(kMiddle); };
    // Pairs a widget with what sets it going; idle stands for those that start by themselves. Two
    // effects appear twice, to be cut both right after loading and later in their cycle.
    const std::pair<const char*, std::function<void()>> widgets[] = {
        {R"("RyScaleButton": {})", tap},
        {R"("RyButtonScaleEffect": {})", idle},
        {R"("RyButtonMoveEffect": {})", idle},
        {R"("RyButtonMoveEffect": {})", [this] { StepSeconds(1.5f); }},
        {R"("RyButtonRotateEffect": {})", idle},
        {R"("RyButtonRotateEffect": {})", [this] { StepSeconds(4); }},
        {R"("RyDoubleClick": {})", tap},
        {R"("RyLongTouchButton": {})", [this] { Press(kMiddle); }},
        {R"("RyTextChange": {"changeSpeed": 9, "changeTime": 1})",
         [] { Get<RyTextChange>("It").UpdateTextValue(0, 9, nullptr); }},
        {R"("RyTabCRLike": {"buttons": ["Icon"], "selectSprite": "sprites/ui/pill.svg"})", idle},
        {R"("RyRingMarker": {"marker": "Icon", "activer": "Icon"})",
         [] { Get<RyRingMarker>("It").StartRun(90); }},
        {R"("RyProgressBar": {"forground": "Icon"}, "RyDynamicNodeProg": {"nbProgressBar": ".", "gap": 1})",
         [this] {
             RyDynamicNodeProg& bar = Get<RyDynamicNodeProg>("It");
             bar.nodeTemplate = ReadTemplate(Box("Node", ""));
             bar.Init({0, 1}, true, nullptr);
             bar.Runing(5);
         }},
        {kCoinFly, [this] {
             Get<UICurrencyCollect>("It").PlayCurrencyFly(nullptr);
             StepSeconds(0.7f);
         }}};
    const std::function<void(Component&)> cuts[] = {
        [](Component& widget) { widget.SetEnabled(false); },
        [](Component& widget) { widget.Owner().SetActive(false); },
        [](Component& widget) { DestroyNow(Ref(widget)); },
        [](Component& widget) { DestroyNow(widget.Owner()); }};
    for (const auto& [components, animate] : widgets) {
        SCOPED_TRACE(components);
        for (const auto& cut : cuts) {
            // Every widget gets the same surroundings. The text gives the box something to hit and
            // to count in, and the other two boxes are the targets that some of the widgets name.
            LoadCanvas(Box("It", std::string(R"("Text": {}, )") + components) + "," +
                       Box("Icon", R"("Image": {}, "Button": {})", -150) + "," + Box("Purse", "", 150));
            animate();
            // Without this check a widget that never started would pass the test.
            EXPECT_GT(Pending(), 0);
            cut(Get<AnimatedWidget>("It"));
            // The long press case still holds its finger down, which must not reach into the next
            // scene.
            InputFeed::ReleaseAll();
            Step();
            EXPECT_EQ(Pending(), 0);
        }
    }
}

}  // namespace
