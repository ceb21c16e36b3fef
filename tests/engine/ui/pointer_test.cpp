/*
 * Feeds touches, mouse input and raycasts to small canvases loaded from JSON, then checks what the
 * event system makes of them. The event tests hang a Witness on their objects. It appends each
 * callback to one string shared with the fixture, so a single comparison covers which events came,
 * to whom and in what order. The hit tests compare the names that RaycastAll returns, front to
 * back. The last two tests drive a button and a slider with the same touches and check colours,
 * selection and values.
 */
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/physics_raycaster.h"
#include "engine/ui/slider.h"
#include "ui_test.h"

namespace engine {
namespace {

/// Writes down its events as "name:event".
class Witness : public EventTrigger {
public:
    // The log is held by reference and belongs to the fixture, so it has to outlive the component.
    explicit Witness(std::string& log) : m_log(log) {}

    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent&) override { Note("click"); }
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnDrag(PointerEvent&) override { Note("drag"); }
    void OnEndDrag(PointerEvent&) override { Note("end"); }
    // A drop is noted on the receiver and names the dragged object, so "R:drop(L)" means that L
    // was let go over R.
    void OnDrop(PointerEvent& event) override { Note("drop(" + event.pointerDrag->Name() + ")"); }

private:
    void Note(const std::string& event) { m_log += Owner().Name() + ":" + event + " "; }

    std::string& m_log;
};

class PointerTest : public UiTest {
protected:
    // The screen is 400 pixels wide and the canvas origin lies at its centre, so local x of -100
    // and 100 become 100 and 300 on the screen.
    static constexpr Vec2 kLeft{100, 200}, kMiddle{200, 200}, kRight{300, 200};

    // Icon covers the middle of L but gets no Witness. The events logged for L at kLeft therefore
    // also show that they pass from a child to its parent.
    void LoadPair() {
        LoadCanvas(R"({"name": "L", "position": [-100, 0, 0], "components": {"Image": {}},
                       "children": [{"name": "Icon", "components": {"Image": {}}}]},
                      {"name": "R", "position": [100, 0, 0], "components": {"Image": {}}})");
        for (const char* name : {"L", "R"}) SceneObject::Find(name)->AddComponent<Witness>(log);
    }

    static std::string NamesAt(const Vec2& point) {
        std::vector<RaycastResult> hits;
        EventSystem::Current().RaycastAll(point, hits);
        std::string names;
        for (const RaycastResult& hit : hits) names += hit.object->Name();
        return names;
    }

    // Emptying the log here means that each expectation sees only the events since the last one.
    std::string TakeLog() { return std::exchange(log, {}); }

    std::string log;
};

TEST_F(PointerTest, ATapClicksAndADragDrops) {
    LoadPair();
    Tap(kLeft);
    // The exit is part of the expected text, and these extra frames give it time to arrive.
    Step(2);
    EXPECT_EQ(TakeLog(), "L:enter L:down L:up L:click L:exit ");

    Press(kLeft);
    // Three pixels along each axis are too little to start a drag, so nothing is logged until the
    // long move below.
    Move(kLeft + 3.f);
    EXPECT_EQ(TakeLog(), "L:enter L:down ");
    Move(kRight);
    Release(kRight);
    // The drag starts only after the pointer has gone from L to R. The release gives L its up but
    // no click, and the drop comes before the end of the drag.
    EXPECT_EQ(TakeLog(), "L:exit R:enter L:begin L:drag L:up R:drop(L) L:end R:exit ");
}

TEST_F(PointerTest, FingersAreIndependentAndACancelledOneDoesNotClick) {
    LoadPair();
    Press(kLeft, 1);
    Press(kRight, 2);
    Release(kLeft, 1);
    // This cancels finger 2, which is still down: R gets its up and exit but no click, unlike L,
    // whose finger was lifted normally.
    InputFeed::ReleaseAll();
    Step(2);
    EXPECT_EQ(TakeLog(), "L:enter L:down R:enter R:down L:up L:click L:exit R:up R:exit ");
}

TEST_F(PointerTest, TheMouseHoversAndClicks) {
    InputFeed::SetMouseIsTouch(false);
    LoadPair();
    InputFeed::MoveMouse(kRight);
    Step();
    EXPECT_EQ(TakeLog(), "R:enter ");
    // Both changes of the button are fed before a frame runs, and neither may be lost. No exit
    // follows, as the mouse still rests on R.
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    InputFeed::SetMouseButton(kLeftMouseButton, false);
    Step(3);
    EXPECT_EQ(TakeLog(), "R:down R:up R:click ");
}

TEST_F(PointerTest, HitsFollowTheDrawingOrderMasksAndGroups) {
    LoadCanvas(R"({"name": "A", "components": {"Image": {}, "GraphicRaycaster": {},
                      "Canvas": {"overrideSorting": true, "sortingOrder": 5}}},
                  {"name": "B", "components": {"Image": {}, "CanvasGroup": {}}},
                  {"name": "C", "components": {"Image": {}, "RectMask": {}}, "children": [
                      {"name": "D", "components": {"RectTransform": {"sizeDelta": 400}, "Image": {}}}]},
                  {"name": "E", "components": {"Image": {"raycastTarget": false}}},
                  {"name": "F", "scale": 0, "components": {"Image": {}}})");
    // A leads by its sorting order of 5. The others come in reverse drawing order: D is drawn
    // after its parent C, and C after B. E is no raycast target and F has no size.
    EXPECT_EQ(NamesAt(kMiddle), "ADCB");
    // D is 400 wide and would reach this point, but C's mask cuts it off.
    EXPECT_EQ(NamesAt(kLeft), "");

    Get<Image>("B").GetTransform().SetAsLastSibling();
    EXPECT_EQ(NamesAt(kMiddle), "ABDC");
    // Without its own sorting A falls back to its place among the siblings, which is the first and
    // so the rearmost.
    Get<Canvas>("A").SetOverrideSorting(false);
    EXPECT_EQ(NamesAt(kMiddle), "BDCA");
    // Each of these three steps takes away one hit by a different route, which leaves only C.
    Get<CanvasGroup>("B").SetBlocksRaycasts(false);
    Get<Canvas>("A").SetEnabled(false);
    DestroyNow(SceneObject::Find("D"));
    EXPECT_EQ(NamesAt(kMiddle), "C");
}

TEST_F(PointerTest, CollidersAreHitBehindTheUi) {
    LoadCanvas(R"({"name": "A", "components": {"Image": {}}})");
    SceneObject& eye = SceneObject::Create("Eye");
    // The camera stands back along z so that the box at the origin lies under the middle of the
    // screen, at the same point as A.
    eye.GetTransform().SetPosition({0, 0, -5});
    eye.AddComponent<Camera>();
    eye.AddComponent<PhysicsRaycaster>();
    SceneObject::Create("B").AddComponent<BoxCollider>();
    EXPECT_EQ(NamesAt(kMiddle), "AB");
}

TEST_F(PointerTest, AButtonClicksOnlyWhileInteractableAndMayDestroyItself) {
    LoadCanvas(R"({"name": "Go", "components": {"Image": {}, "Button": {}, "CanvasGroup": {}}})");
    // The Ref turns false once the button is destroyed, which is tested below. The tint is a plain
    // reference into the renderer, so it may be read only before the tap that destroys the object.
    const Ref<Button> button = Get<Button>("Go");
    const Color& tint = Get<CanvasRenderer>("Go").GetColor();
    button->onClick.AddListener([&] { DestroyNow(button->Owner()); });

    Press(kMiddle);
    EXPECT_EQ(tint, button->pressedColor);
    EXPECT_EQ(EventSystem::Current().Selected(), &button->Owner());
    // Letting go outside the button is no click: the listener does not run and the button lives
    // on. A tap on empty space then clears the selection.
    Release(kLeft);
    EXPECT_EQ(tint, kWhite);
    Tap(kLeft);
    EXPECT_FALSE(EventSystem::Current().Selected());

    Get<CanvasGroup>("Go").SetInteractable(false);
    Tap(kMiddle);
    EXPECT_EQ(tint, button->disabledColor);

    Get<CanvasGroup>("Go").SetInteractable(true);
    Tap(kMiddle);
    EXPECT_FALSE(button);
    // The object under the finger died during the click, yet the answer for that finger changes
    // only with the next tap, which finds nothing there.
    EXPECT_TRUE(EventSystem::Current().IsPointerOverObject(0));
    Tap(kMiddle);
    EXPECT_FALSE(EventSystem::Current().IsPointerOverObject(0));
}

TEST_F(PointerTest, ASliderJumpsToAPressButNotUnderItsHandle) {
    LoadCanvas(R"({"name": "Bar", "components": {"RectTransform": {"sizeDelta": [200, 20]}, "Image": {},
        "Slider": {"fillRect": "Fill", "handleRect": "Knob", "maxValue": 20, "wholeNumbers": true}}, "children": [
        {"name": "Fill", "components": {"RectTransform": {"sizeDelta": [0, 20]}}},
        {"name": "Knob", "components": {"RectTransform": {"sizeDelta": 40}, "Image": {}}}]})");
    std::vector<float> values;
    Get<Slider>("Bar").onValueChanged.AddListener([&](float value) { values.push_back(value); });

    // The bar spans x from 100 to 300, so 252 is 0.76 of the way: 15.2 of 20, rounded to 15. The
    // fill then covers 150 of the 200 pixels.
    Tap({252, 200});
    EXPECT_THAT(ScreenRect("Fill"), IsRect(100, 190, 150, 20));
    // The knob is centred on 250 and reaches to 270, so this press takes hold of it 15 pixels off
    // its centre and changes nothing. The move to 215 keeps that offset and puts the centre at
    // 200, which is 10. The release far to the left is held at 0.
    Press({265, 200});
    Move({215, 200});
    Release({-500, 0});
    EXPECT_THAT(values, testing::ElementsAre(15, 10, 0));
    EXPECT_THAT(ScreenRect("Knob"), IsRect(80, 180, 40, 40));
}

}  // namespace
}  // namespace engine
