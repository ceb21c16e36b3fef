/*
 * Drives touch recognizers and an on-screen joystick with simulated fingers and checks what they
 * report. Each test attaches a listener, then presses, moves and releases at screen points, with
 * Step running frames in between. The fixture's stick lies around (200, 200), so that point serves
 * both to grab the stick and as a place covered by UI; points near the corner are free.
 */
#include "engine/ui/ui_test.h"
#include "widgets/register_types.h"
#include "widgets/touch/direction_controller.h"
#include "widgets/touch/recognizers.h"
#include "widgets/touch/ry_joystick.h"

using namespace engine;
using namespace Gesture;
using enum EnumGesturePhase;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// Allows for rounding, since deflections come from divisions and lengths.
MATCHER_P2(IsAxis, x, y, "") {
    return glm::distance(arg, Vec2(x, y)) < 0.001f;
}

/// A stick of radius 50 in the middle of the screen.
class Touches : public UiTest {
protected:
    Touches() {
        RegisterWidgetTypes();
        LoadCanvas(R"({"name": "Stick", "layer": "UI", "components": {"RectTransform": {"sizeDelta": 100}},
            "children": [{"name": "Knob", "layer": "UI", "components": {
                "RectTransform": {"sizeDelta": 40}, "Image": {}, "RyJoystick": {"dir": "Both", "bg": "Stick"}}}]})");
    }

    // The pad stands outside the canvas, so it covers nothing itself.
    template <class T>
    static T& AddToPad() {
        return SceneObject::Create("Pad").AddComponent<T>();
    }
};

TEST_F(Touches, ADragGivesDirectionsFromWhereItBeganOutsideTheDeadZone) {
    std::vector<Vec3> directions;
    AddToPad<DirectionController>().OnDirChanged.AddListener([&](Vec3 v) { directions.push_back(v); });
    Press({50, 50});
    // The finger began at (50, 50): 29 to the right is still in the dead zone, 30 is out of it.
    // (50, 150) is straight ahead only when measured from the start and not from the previous
    // point.
    for (const Vec2& to : {Vec2(79, 50), Vec2(80, 50), Vec2(50, 150), Vec2(55, 50)}) Move(to);
    Step(2);
    Release({55, 50});
    Step(2);
    EXPECT_THAT(directions, ElementsAre(Vec3(), kRight, kForward, Vec3()));
}

TEST_F(Touches, ADragTellsItsPhasesUnlessItBeginsOverTheUi) {
    std::vector<std::pair<EnumGesturePhase, float>> told;
    AddToPad<SingleDragRecognizer>().AddHandler(
        [&](const SingleDragGesture& drag) { told.emplace_back(drag.phase, drag.position.x); });
    // This drag begins on the stick, so it stays silent even after leaving it.
    Press({200, 200});
    Move({20, 20});
    Release({20, 20});
    EXPECT_THAT(told, IsEmpty());

    // Where a drag begins decides: this one may pass over the stick. Losing the finger ends it
    // once, at its last place, 200.
    Press({10, 10});
    Move({200, 200});
    InputFeed::ReleaseAll();
    Step(3);
    EXPECT_THAT(told,
                ElementsAre(Pair(kAwaked, 10), Pair(kStarted, 10), Pair(kUpdated, 200), Pair(kEnded, 200)));
}

TEST_F(Touches, ATapIsAFingerThatHasNotMovedWhenItIsNoLongerTheOnlyOne) {
    std::vector<float> taps;
    AddToPad<SingleTapRecognizer>().AddHandler(
        [&](const SingleTapGesture& tap) { taps.push_back(tap.position.x); });
    // The second tap lands on the stick and is not told.
    for (const Vec2& place : {Vec2(10, 10), Vec2(200, 200)}) {
        Tap(place);
        Step();
    }
    Press({20, 20});
    Move({25, 20});
    Release({25, 20});
    Step();
    // The second finger completes the tap of the first, at 30, though neither has lifted.
    Press({30, 30});
    Press({40, 40}, 1);
    Step(2);
    EXPECT_THAT(taps, ElementsAre(10, 30));
}

TEST_F(Touches, APinchFollowsTheDistanceOfTwoFingersUntilOneLifts) {
    std::vector<std::pair<EnumGesturePhase, float>> told;
    AddToPad<DoublePinchRecognizer>().AddHandler(
        [&](const DoublePinchGesture& pinch) { told.emplace_back(pinch.phase, pinch.distance); });
    Press({10, 10});
    // The fingers are 30 and 40 apart along the axes, so 50 in all; the next move puts them 80
    // apart.
    Press({40, 50}, 1);
    Move({10, 90}, 1);
    Release({10, 10});
    Step(2);
    // A new finger on the stick must not revive the pinch with the one still down.
    Press({200, 200});
    Move({20, 90}, 1);
    EXPECT_THAT(told,
                ElementsAre(Pair(kAwaked, 50), Pair(kStarted, 50), Pair(kUpdated, 80), Pair(kEnded, 80)));
}

TEST_F(Touches, TheStickReadsItsDeflectionKeepsReportingAtTheRimAndSpringsBack) {
    auto& stick = Get<RyJoystick>("Knob");
    std::vector<Vec2> moves;
    int ends = 0;
    stick.OnJoyStickTouchMove.Add([&](Vec2 axis) { moves.push_back(axis); });
    stick.OnJoyStickTouchEnd.Add([&] { ++ends; });
    Press({200, 200});
    // 25 of the radius 50 gives 0.5. Frames without movement add no report while the knob is
    // inside the rim.
    Move({225, 200});
    Step(3);
    EXPECT_THAT(moves, ElementsAre(IsAxis(0.5f, 0)));

    // The offset (60, 80) is 100 long and is cut to the rim, giving (0.6, 0.8). Clearing drops the
    // report of the move itself, so the two left come from the two frames.
    Move({260, 280});
    moves.clear();
    Step(2);
    EXPECT_THAT(moves, ElementsAre(IsAxis(0.6f, 0.8f), IsAxis(0.6f, 0.8f)));
    stick.dir = JoystickDir::Vertical;
    // Sideways travel no longer counts: only the 10 downwards remain, -10 / 50.
    Move({390, 190});
    EXPECT_THAT(stick.TouchedAxis(), IsAxis(0, -0.2f));

    Release({390, 190});
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(stick.GetRectTransform().AnchoredPosition(), IsAxis(0, 0));
}

TEST_F(Touches, AStickThatIsHiddenWhileHeldLetsGo) {
    auto& stick = Get<RyJoystick>("Knob");
    int ends = 0;
    stick.OnJoyStickTouchEnd.Add([&] { ++ends; });
    Press({200, 200});
    Move({300, 200});
    // Hiding ends the touch, so the release that follows must not count a second end.
    stick.Owner().SetActive(false);
    Release({300, 200});
    stick.Owner().SetActive(true);
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(stick.TouchedAxis(), IsAxis(0, 0));
}

}  // namespace
