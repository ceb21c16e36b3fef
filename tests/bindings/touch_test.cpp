/*
 * Feeds touches into the engine and checks which gestures a script hears of. Drag plays one whole
 * touch and answers the notes it caused, so a test sets up its listeners in a script and then
 * compares one drag after another.
 */
#include "app/register_types.h"
#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "support/script_test.h"

namespace {

using namespace engine;

class TouchBindings : public support::ScriptTest {
protected:
    TouchBindings() {
        RegisterAllTypes();
        Screen::SetSize(400, 400);
    }

    // The steps between the calls let the engine see press, move and release in separate frames.
    // With `to` equal to `from` no move is sent, which makes it a tap.
    std::string Drag(const Vec2& from, const Vec2& to) {
        Step();
        InputFeed::BeginTouch(0, from);
        Step();
        if (to != from) InputFeed::MoveTouch(0, to);
        Step();
        InputFeed::EndTouch(0, to);
        Step(2);
        return TakeNotes();
    }
};

// Tapped removes itself when first called, so the second tap at the same place notes nothing. The
// drag from x 20 to 90 has a direction with positive x, and the two fingers at y 10 and 60 are 50
// apart.
TEST_F(TouchBindings, GesturesReachAScriptUntilItStopsListening) {
    RunMain(R"(
        SceneObject@ pad = SceneObject::Create("pad");
        void Tapped(const SingleTapGesture&in tap) {
            Note(tap.position.x);
            SingleTapRecognizer::Of(pad).RemoveHandler(Tapped);
        }
        void Main() {
            SingleTapRecognizer::AddTo(pad).AddHandler(Tapped);
            DirectionController::AddTo(pad).OnDirChanged.AddListener(function(to) { if (to.x > 0) Note("right"); });
            DoublePinchRecognizer::AddTo(pad).AddHandler(function(pinch) {
                if (pinch.phase == EnumGesturePhase::kAwaked) Note(pinch.distance);
            });
        })");
    EXPECT_EQ(Drag({20, 20}, {20, 20}), "20");
    EXPECT_EQ(Drag({20, 20}, {20, 20}), "");
    EXPECT_EQ(Drag({20, 20}, {90, 20}), "right");
    InputFeed::BeginTouch(0, {10, 10});
    InputFeed::BeginTouch(1, {10, 60});
    Step();
    EXPECT_EQ(TakeNotes(), "50");
}

// The stick is 100 wide in the middle of a 400 by 400 screen, so a drag of 25 out of its radius of
// 50 gives 0.5.
TEST_F(TouchBindings, TheStickReportsToAScript) {
    LoadScene(R"([{"name": "Canvas", "components": {"Canvas": {}, "GraphicRaycaster": {}}, "children": [
        {"name": "Stick", "components": {"RectTransform": {"sizeDelta": 100}}, "children": [
            {"name": "Knob", "components": {"RectTransform": {"sizeDelta": 40}, "Image": {},
                                            "RyJoystick": {"bg": "Canvas/Stick"}}}]}]}])");
    RunStatements(R"(
        RyJoystick@ stick = RyJoystick::Of(SceneObject::Find("Knob"));
        stick.dir = JoystickDir::Both;
        stick.OnJoyStickTouchMove.Add(function(axis) { Note(axis.y); });
        stick.OnJoyStickTouchEnd.Add(function() { Note("end"); });)");
    EXPECT_EQ(Drag({200, 200}, {200, 225}), "0.5 end");
}

}  // namespace
