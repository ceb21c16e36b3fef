/*
 * Drives the pointer relays and the button widgets with simulated input and checks what they
 * report or how they look. A test typically loads a small canvas from JSON, hooks callbacks that
 * write words into the fixture's notes, makes a gesture and compares the notes in order. TakeNotes
 * also empties the notes, so a comparison covers what happened since the previous one. Effects
 * that run by themselves are stepped frame by frame, and Watch lists the values it saw with
 * repeats in a row merged into one.
 */
#include "assets/loading/shader_mgr.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "widget_test.h"
#include "widgets/buttons/click_kinds.h"
#include "widgets/buttons/ry_grey.h"
#include "widgets/relays/event_listener.h"

using namespace engine;
using testing::ElementsAre;
using testing::FloatNear;

namespace {

using Relays = WidgetTest;
using Buttons = WidgetTest;

TEST_F(Relays, BothPointerRelaysHearAWholeGesture) {
    LoadCanvas(Box("Item", R"("Image": {})"));
    for (PointerRelay* relay : std::initializer_list<PointerRelay*>{&EventListener::Get(Find("Item")),
                                                                    &DynamicEventHelper::Get(Find("Item"))}) {
        relay->onEnter = NotingObject("enter");
        relay->onDown = Noting("down");
        relay->onDragBegin = Noting("begin");
        // Drag covers its 30 pixels in two equal moves, hence the two deltas of 15 in the expected
        // notes. The click still follows the drag here, because the pointer is released over the
        // object it was pressed on.
        relay->onDrag = [this](const Ref<SceneObject>&, PointerEvent& event) {
            Note(fmt::format("{}", event.delta.x));
        };
        relay->onUp = Noting("up");
        relay->onClick = Noting("click");
        relay->onDragEnd = Noting("end");
        relay->onExit = Noting("exit");
        Drag(kMiddle, {230, 200});
        EXPECT_EQ(TakeNotes(), "enter:Item down begin 15 15 up click end exit");
        // Both relays sit on the same object, so the first must be switched off or it would add
        // its own notes to the gesture made for the second.
        relay->SetEnabled(false);
    }
    // Get has to return the relay that is already there, even a disabled one. If it added another,
    // the count below would be 3.
    EventListener::Get(Find("Item"));
    EXPECT_EQ(Find("Item").GetComponents<PointerRelay>().size(), 2u);
}

// Inner has a relay but no callback, and that is enough to keep the click from bubbling up to
// Outer.
TEST_F(Relays, OneWithoutCallbacksSwallowsItsEventsAndACallbackMayReplaceItself) {
    LoadCanvas(
        Box("Outer", R"("EventListener": {})", 0, Box("Inner", R"("Image": {}, "EventListener": {})")));
    Get<EventListener>("Outer").onClick = Noting("outer");
    Tap(kMiddle);
    EXPECT_EQ(TakeNotes(), "");

    EventListener& inner = Get<EventListener>("Inner");
    // The assignment inside replaces the function that is running, yet word is read after it. The
    // relay must therefore keep the running callback alive until it returns. Forty characters are
    // more than common string types store inline, so a freed closure would likely show up as
    // garbage.
    inner.onClick = [&, word = std::string(40, 'x')](const Ref<SceneObject>&, PointerEvent&) {
        inner.onClick = Noting("second");
        Note(word);
    };
    Tap(kMiddle);
    Tap(kMiddle);
    EXPECT_EQ(TakeNotes(), std::string(40, 'x') + " second");
}

TEST_F(Relays, TheTriggerRelayHearsTheSelection) {
    LoadCanvas(Box("Item", R"("Image": {}, "GameButton": {})"));
    EventTriggerListener& relay = EventTriggerListener::Get(Find("Item"));
    relay.onSelect = NotingObject("select");
    relay.onClick = Noting("click");
    Tap(kMiddle);
    EXPECT_EQ(TakeNotes(), "select:Item click");
    // Hooked only after the tap, so that frames spent on the tap itself add no notes. From here
    // the selected object is told once a frame, giving two words for two steps.
    relay.onUpdateSelect = Noting("held");
    Step(2);
    EXPECT_EQ(TakeNotes(), "held held");
}

// PassEvent starts its search at the parent of the given transform. Item's own handler is
// therefore skipped, and passing from Canvas does not reach the handler on Canvas itself.
TEST_F(Relays, AnEventIsPassedOnlyToAHandlerAbove) {
    LoadCanvas(Box("Item", R"("EventListener": {})"));
    Get<EventListener>("Item").onDrag = Noting("own");
    PointerEvent event;
    EventListener::PassEvent(event, &DragHandler::OnDrag, TransformOf("Item"));
    EventListener::Get(Find("Canvas")).onDrag = Noting("above");
    EventListener::PassEvent(event, &DragHandler::OnDrag, TransformOf("Canvas"));
    EXPECT_EQ(TakeNotes(), "");
    EventListener::PassEvent(event, &DragHandler::OnDrag, TransformOf("Item"));
    EXPECT_EQ(TakeNotes(), "above");
}

TEST_F(Buttons, SpritesAndTintsFollowTheMouse) {
    LoadCanvas(Box("Button", R"("RyColorButton": {"imgs": ["Icon", null], "hoverColor": "#ff0000"},
        "RyBgImgButton": {"btnSprite": "sprites/ui/pill.svg", "hoverSprite": "sprites/ui/ring.svg",
                          "pressSprite": "sprites/ui/bar.svg", "upSprite": "sprites/ui/panel.svg"})",
                   0, Box("Icon", R"("Image": {})")));
    // The input set beforehand takes effect in the next frame, so a step comes before the look is
    // read. Green alone tells the tints apart: 1 for white, 0 for the red hover colour and 200/255
    // while pressed.
    const auto expectLook = [this](const std::string& sprite, float green) {
        Step();
        EXPECT_EQ(Get<Image>("Button").GetSprite()->Name(), sprite);
        EXPECT_FLOAT_EQ(Get<Image>("Icon").GetColor().g, green);
    };
    // A touch has no position between presses, so hovering can only be tested with a real mouse.
    InputFeed::SetMouseIsTouch(false);
    expectLook("pill", 1);
    InputFeed::MoveMouse(kMiddle);
    expectLook("ring", 0);
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    expectLook("bar", 200 / 255.f);
    InputFeed::SetMouseButton(kLeftMouseButton, false);
    // The pointer is still over the button after the release, but the look is the up sprite with a
    // white tint, not the hover look. Leaving the button brings back the normal sprite.
    expectLook("panel", 1);
    InputFeed::MoveMouse({10, 10});
    expectLook("pill", 1);
}

TEST_F(Buttons, AScaleButtonBouncesAroundItsOwnScaleAndNeverComesBackPressed) {
    LoadCanvas(R"({"name": "Button", "scale": 2, "components": {"Image": {}, "RyScaleButton": {}}})");
    SceneObject& button = Find("Button");
    const auto scale = [&] { return button.GetTransform().LocalScale().x; };
    Press(kMiddle);
    // The factors apply to the button's own scale of 2: pressed is 0.9 * 2 = 1.8, and the bounce
    // peaks at 1.05 * 2 = 2.1 before it settles on 2.
    EXPECT_FLOAT_EQ(scale(), 1.8f);
    Release(kMiddle);
    const std::vector<float> bounce = Watch(10, scale);
    EXPECT_FLOAT_EQ(std::ranges::max(bounce), 2.1f);
    EXPECT_FLOAT_EQ(bounce.back(), 2);

    Press(kMiddle);
    // The release arrives while the button is inactive, so it cannot undo the press. Deactivation
    // has to restore the scale by itself.
    button.SetActive(false);
    Release(kMiddle);
    button.SetActive(true);
    EXPECT_FLOAT_EQ(scale(), 2);

    Tap(kMiddle);
    // Destroying the widget in mid-bounce must stop its tween. The scale then stays where it was,
    // above 2, and ten watched frames merge into one value.
    DestroyNow(button.GetComponent<AnimatedWidget>());
    const float stopped = scale();
    EXPECT_GT(stopped, 2);
    EXPECT_THAT(Watch(10, scale), ElementsAre(stopped));
}

TEST_F(Buttons, APulseGoesOnAndASlideWaitsForItsDelay) {
    LoadCanvas(Box("Pulse", R"("RyButtonScaleEffect": {"toScale": 2, "time": 0.5})") + "," +
               Box("Slide", R"("RyButtonMoveEffect": {"x": 80, "y": 10, "time": 0.5, "delay": 1.2})"));
    // Fifteen frames are the half second that one leg of the pulse takes, so the scale is sampled
    // near its turning points. The slide is last checked at 1 second, before its delay of 1.2 is
    // over. It is due at 1.2 + 0.5 = 1.7 seconds, and the step after the loop goes on to 2.
    for (const float scale : {2.f, 1.f, 2.f}) {
        EXPECT_EQ(TransformOf("Slide").LocalPosition().x, 0);
        Step(15);
        EXPECT_NEAR(TransformOf("Pulse").LocalScale().x, scale, 0.15f);
    }
    StepSeconds(0.5f);
    EXPECT_THAT(TransformOf("Slide").LocalPosition(), IsAt(80, 10, 0));
}

TEST_F(Buttons, ARoundIsFiveWigglesAndThenARest) {
    LoadCanvas(Box("Bell", R"("RyButtonRotateEffect": {"z": 10, "time": 0.1, "delay": 2})"));
    // Reduces the angle to the side on which the bell is at its extreme, or 0 anywhere in between.
    // DeltaAngle makes the angle signed, so 350 degrees counts as -10.
    const auto side = [] {
        const float angle = DeltaAngle(0, TransformOf("Bell").LocalEulerAngles().z);
        return angle > 9.9f ? 1 : angle < -9.9f ? -1 : 0;
    };
    std::vector<int> sides = Watch(110, side);
    // With the zeros gone, only the order of the extremes is left. Ten entries are five swings to
    // both sides, and a rest that was too short would let an eleventh in.
    std::erase(sides, 0);
    EXPECT_THAT(sides, ElementsAre(1, -1, 1, -1, 1, -1, 1, -1, 1, -1));
    EXPECT_THAT(Watch(12, side), testing::Contains(1));

    // Two more frames take the bell into a swing. Unlike the scale button, this widget has to
    // return to its upright pose when it is destroyed.
    Step(2);
    DestroyNow(Find("Bell").GetComponent<AnimatedWidget>());
    EXPECT_THAT(TransformOf("Bell").Up(), IsAt(0, 1, 0));
}

TEST_F(Buttons, QuickClicksMakeOneDoubleClick) {
    LoadCanvas(Box("Button", R"("Image": {}, "RyDoubleClick": {})"));
    RyDoubleClick& button = Get<RyDoubleClick>("Button");
    button.onClick = Noting("single");
    button.onDoubleClick = Noting("double");
    // Nothing is reported right after the clicks, not even for two of them, since the widget waits
    // to see whether more follow. Three quick clicks still give one double and no extra single.
    for (const auto& [clicks, report] : {std::pair(1, "single"), {3, "double"}, {2, "double"}}) {
        for (int i = 0; i < clicks; ++i) Tap(kMiddle);
        EXPECT_EQ(TakeNotes(), "");
        StepSeconds(0.5f);
        EXPECT_EQ(TakeNotes(), report);
    }

    Tap(kMiddle);
    // Switching the widget off forgets the click that was waiting, so the next tap counts as a
    // first one and not as the second half of a double.
    button.SetEnabled(false);
    button.SetEnabled(true);
    Tap(kMiddle);
    StepSeconds(0.5f);
    EXPECT_EQ(TakeNotes(), "single");
}

// Puts the long press button inside a scrolling list, so that the tests can check both its timing
// and whether drags still reach the list.
class LongPresses : public WidgetTest {
protected:
    LongPresses() {
        LoadCanvas(Box("List", R"("ScrollRect": {"content": "Items", "movementType": "Unrestricted"})", 0,
                       Box("Items", "", 0, Box("Button", R"("Image": {}, "RyLongTouchButton": {})"))));
        RyLongTouchButton& button = Get<RyLongTouchButton>("Button");
        button.onLongClickEnterHandler = NotingObject("long");
        button.onLongClickExectuteHandler = Noting("repeat");
        button.onLongClickUpHandler = Noting("short");
        button.onLongClickExitHandler = [this](const Ref<SceneObject>&, int count) {
            Note(fmt::format("exit{}", count));
        };
    }

    // Presses for the given time and returns what was reported up to and including the release.
    std::string Hold(float seconds) {
        Press(kMiddle);
        StepSeconds(seconds);
        Release(kMiddle);
        return TakeNotes();
    }
};

TEST_F(LongPresses, EachPressIsTimedFromItsOwnBeginning) {
    EXPECT_EQ(Hold(0.3f), "short exit0");
    EXPECT_EQ(Hold(0.3f), "short exit0");
    // Time must not carry over between presses. If the two earlier holds counted, this one would
    // stand at 0.3 + 0.3 + 0.7 = 1.3 seconds and exit with a count of at least 2.
    EXPECT_EQ(Hold(0.7f), "long:Button exit1");
    EXPECT_EQ(Hold(1.1f), "long:Button exit2");
    EXPECT_EQ(Hold(1.5f), "long:Button repeat repeat exit3");
}

TEST_F(LongPresses, TheListAroundStillScrolls) {
    Press(kMiddle);
    // The first move only starts the drag. The list measures from there, so it scrolls by 245 -
    // 215 = 30 and not by the full 45.
    Move({200, 215});
    Move({200, 245});
    EXPECT_THAT(Get<RectTransform>("Items").AnchoredPosition().y, FloatNear(30, 0.01f));
}

TEST_F(LongPresses, LeavingTheButtonEndsThePress) {
    Press(kMiddle);
    // Leaving ends the press at once with count 0. The two seconds outside would otherwise make it
    // a long press, and the later release must not report a short one or a second exit.
    Move({390, 390});
    StepSeconds(2);
    Release({390, 390});
    EXPECT_EQ(TakeNotes(), "exit0");
}

TEST_F(Buttons, GreyCoversTheImagesBelowAndNeedsItsShader) {
    const std::string icon = Box("Icon", R"("Image": {})");
    LoadCanvas(Box("Button", R"("Image": {}, "RyGrey": {})", 0, icon));
    EXPECT_EQ(Get<Image>("Icon").GetMaterial()->shader, Shader::Find("UI/Default Grey"));
    Get<RyGrey>("Button").SetGrey(false);
    EXPECT_FALSE(Get<Image>("Icon").GetMaterial());

    // The warning comes at loading although the grey is off. Switching it on later still records
    // the state, but the image gets no material.
    LoadCanvas(Box("Button", R"("ShaderMgr": {}, "RyGrey": {"_isGrey": false})", 0, icon));
    EXPECT_THAT(console.Take(ConsoleLevel::Warning), ElementsAre("Can't find shader named UI/Default Grey"));
    Get<RyGrey>("Button").SetGrey(true);
    EXPECT_TRUE(Get<RyGrey>("Button").GetIsGrey());
    EXPECT_FALSE(Get<Image>("Icon").GetMaterial());
}

}  // namespace
