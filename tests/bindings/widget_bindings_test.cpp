/*
 * Works the widgets of the gallery scenes from scripts and checks their callbacks and state. Run
 * loads a scene and executes statements in it, mostly to attach callbacks that leave notes. Touch
 * then presses an object where the camera shows it and answers those notes, while widgets that act
 * by themselves are given time with StepSeconds. Since a script's anonymous functions cannot
 * capture locals, they look their objects up by name again.
 */
#include "app/register_types.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/scene/template.h"
#include "framework/core/ui_root_2d.h"
#include "support/scratch_folder.h"
#include "support/script_test.h"

namespace {

using namespace engine;

/// Scripts drive the scenes of the widget gallery.
class WidgetBindings : public support::ScriptTest {
protected:
    WidgetBindings() {
        RegisterAllTypes();
        Font::SetDefault(resolver.Find<Font>("fonts/default.font.json"));
    }

    /// In `statements`, `The(name)` is an object of the scene.
    void Run(const std::string& scene, const std::string& statements) {
        // The scene comes from the gallery folder, and the second folder lets it be resolved
        // together with the game's own content.
        FolderResolver gallery(
            {support::SourceFolder() / "tests/widgets/gallery", support::SourceFolder() / "content"});
        SceneManager::Current().Load(*gallery.Find<SceneFile>("scenes/" + scene + ".scene.json"));
        // Added after loading, since the object is part of the scene, and before the script runs.
        SceneObject::Find("Gallery")->AddComponent<Zol::UIRoot2d>();
        RunMain(
            "SceneObject@ The(const string&in name) { return SceneObject::Find(name); }\n"
            "void Main() {" +
            statements + "}");
        // One step passes before the caller goes on, so effects started by the statements have
        // already moved a little.
        Step();
    }

    /// Presses the object, stays or moves by `offset` for `seconds`, lets go, and answers what was noted.
    std::string Touch(std::string_view name, const Vec2& offset = {}, float seconds = 0) {
        // The touch goes to the object's position as projected by the main camera, so the object
        // must exist and a main camera must be there.
        const Vec2 at =
            Camera::Main()->WorldToScreenPoint(SceneObject::Find(name)->GetTransform().Position());
        InputFeed::BeginTouch(0, at);
        Step();
        // Sent even when `offset` is zero, so a plain press also passes through a move that goes
        // nowhere.
        InputFeed::MoveTouch(0, at + offset);
        Step();
        StepSeconds(seconds);
        InputFeed::EndTouch(0, at + offset);
        // Callbacks that come some time after the release still get into the notes.
        StepSeconds(0.3f);
        return TakeNotes();
    }
};

TEST_F(WidgetBindings, RelaysAndButtonsCallBack) {
    Run("buttons", R"(
        @EventListener::Get(The("Tint")).onDrag = function(sender, event) { Note(sender.name + event.delta.x); };
        @DynamicEventHelper::Get(The("Tint")).onDragEnd = function(sender, event) { Note("end"); };
        @EventTriggerListener::Get(The("Tint")).onUp = function(sender) { Note("up"); };
        @RyDoubleClick::Of(The("Double")).onClick = function() { Note("single"); };
        RyLongTouchButton@ held = RyLongTouchButton::Of(The("Long"));
        @held.onLongClickEnterHandler = function(sender) { Note(sender.name); };
        @held.onLongClickExitHandler = function(sender, count) { Note(count); };
        GameButton::Of(The("Sprites")).onClick.AddListener(function() { Note(GameSlider::Of(The("Slider")).maxValue); });)");
    // The move of 20 happens in one step, so onDrag is called with the whole delta and notes
    // "Tint20" once. The two other listeners on the same object then hear the release and the end
    // of the drag, in that order.
    EXPECT_EQ(Touch("Tint", {20, 0}), "Tint20 up end");
    EXPECT_EQ(Touch("Double"), "single");
    // Holding for 0.7 seconds is enough to count as a long touch: entering notes the name and
    // letting go notes the count 1.
    EXPECT_EQ(Touch("Long", {}, 0.7f), "Long 1");
    EXPECT_EQ(Touch("Sprites"), "1");
}

// A page that is not selected is expected to be missing from `The`, which is how the third tab,
// index 2, is seen to show the shop and not the army.
TEST_F(WidgetBindings, LooksTabsAndSizesAreSet) {
    Run("buttons", R"(
        RyGrey@ grey = RyGrey::Of(The("Grey"));
        Check(grey.GetIsGrey());
        grey.SetGrey(false);
        Check(!grey.GetIsGrey());
        RyButtonMoveEffect::Of(The("Slide")).ToMove();
        RyButtonScaleEffect::Of(The("Pulse")).ToCommon();
        RyButtonRotateEffect::Of(The("Wiggle")).ToMinus();
        RyTabCRLike::Of(The("Growing tabs")).SetCurrentIndex(2);
        Check(RyTabCRLike::Of(The("Growing tabs")).curSelectIndex == 2);
        RyTabListCtrl::Of(The("Growing tabs")).SetButtonState(2);
        Check(The("Shop page") !is null && The("Army page") is null);
        RySwichPage::Of(The("Pages")).SetPageBtnOrder(Button::Of(The("One")));
        AdjustSize::Of(The("Bubble")).UpdateSizeDelta();
        Check(RectTransform::Of(The("Bubble")).size == AdjustSize::GetPreferredSize(The("Words")));
        Check(SizeHelper::WidthFac() == 1 && SizeHelper::HightFac() == 1);)");
    EXPECT_EQ(SceneObject::Find("One")->GetTransform().SiblingIndex(), 1);
    // ToMove needs time, so after the single step in Run the object is only checked to be short of
    // 520.
    EXPECT_LT(SceneObject::Find("Slide")->GetTransform().LocalPosition().x, 520);
}

// The empty label for the second button means that there is no btnCancel, so its callback may be
// null.
TEST_F(WidgetBindings, TheDialogAnswers) {
    Run("buttons",
        R"(Alter::Of(The("Dialog")).Bind("Quit", "Really?", function() { Note("yes"); }, null, "Go", "");
                      Check(The("btnCancel") is null);)");
    EXPECT_EQ(Touch("btnSure"), "yes");
    EXPECT_FALSE(SceneObject::Find("Dialog"));

    // Loads the scene anew, which brings back the dialog that the first answer has closed.
    Run("buttons", R"(Alter::Of(The("Dialog")).Close();)");
    EXPECT_FALSE(SceneObject::Find("Dialog"));
}

TEST_F(WidgetBindings, DragsAndPreviewsCallBack) {
    Run("effects", R"(
        @RyDragable::Of(The("Item")).endHandler = function(copy) { Note(copy.name); };
        @RyDropable::Of(The("Slot")).dropHandler = function(item) { Note(item.name); };
        RyDragable3d::Of(The("Tree")).lockAxis = EAxis::kNone;
        @RyDragable3d::Of(The("Tree")).endDragAction = function(point) { Note(point.z); };
        RyRawImgRefObj@ table = RyRawImgRefObj::Of(The("Turntable"));
        @table.bindObj = The("Sign");
        @table.clickCallback = function(bound) { Note(bound.name); };
        AvatarRenderTextureScript@ preview = AvatarRenderTextureScript::Of(The("Preview"));
        @preview.ClickCallBack = function(model) { Note(model.name); };
        preview.ResetModle(SceneObject::Create("Ghost"));)");
    // The slot hears of the drop before the item hears of the end of its drag. The slot gets the
    // item itself, but endHandler gets the copy that was dragged, named "Marker".
    EXPECT_EQ(Touch("Item", {180, 0}), "Item Marker");
    // No axis is locked, yet a drag up the screen leaves z at 0.
    EXPECT_EQ(Touch("Tree", {0, 20}), "0");
    EXPECT_EQ(Touch("Turntable"), "Sign");
    EXPECT_EQ(Touch("Preview"), "Ghost");
}

// The bar goes to 1 of 4, which is 0.25, and doubling that gives 0.5. The notes come in the order
// in which the effects end. The flight is started by the end of the countdown, so "paid" is last,
// and the six seconds have to cover both one after the other.
TEST_F(WidgetBindings, WhatTakesTimeCallsBackAtItsEnd) {
    Run("effects", R"(
        RyProgressBar@ bar = RyProgressBar::Of(The("Bar"));
        bar.SetValue(1, 4);
        bar.SetValue(bar.GetValue() * 2);
        Check(bar.GetValue() == 0.5f);
        RyDynamicNodeProg@ milestones = RyDynamicNodeProg::Of(The("Milestones"));
        milestones.Init({0.5f, 1}, false, function() { Note("nodes"); });
        milestones.Runing(1);
        Check(milestones.GetNodeOffset(1).x == 300);
        RyFrameImg::Of(The("Film")).Stop();
        RyObjLoopShow::Of(The("Dots")).SetObjShow(0);
        Check(The("B") is null);
        Check(TextExtention::Fix(null, "#Ga") == "<color=#4eff00>a</color>");

        RyTypewriterEffect@ story = RyTypewriterEffect::Of(The("Story"));
        @story.OnEffectEnd = function() { Note("typed"); };
        RyTextChange::Of(The("Total")).UpdateTextValue(0, 120, function() { Note(Text::Of(The("Total")).text); });
        RyImageCountDown::Of(The("Countdown")).CountDown(function() {
            Note("zero");
            UICurrencyCollect@ fly = UICurrencyCollect::Of(The("Fly"));
            @fly.startTarget = The("Slot").transform;
            @fly.collectTarget = The("Clock").transform;
            fly.PlayCurrencyFly(function() { Note("paid"); });
            Check(fly.isPlaying);
        }, 3);)");
    StepSeconds(6);
    EXPECT_EQ(TakeNotes(), "nodes typed 120 zero paid");
}

// The callback unbinds itself while it is being called, so "handle" is noted once although the
// ring has a second to turn.
TEST_F(WidgetBindings, TheRingReportsItsHandle) {
    Run("effects", R"(
        Check(RyRingMarker::RandomDegree(0) == 0);
        RyRingMarker@ ring = RyRingMarker::Of(The("Ring"));
        ring.BindHandle3d(function(place) {
            Note(place == The("Handle").transform.position ? "handle" : "elsewhere");
            RyRingMarker::Of(The("Ring")).BindHandle3d(null);
        });
        ring.Init();
        ring.StartRun(90);)");
    StepSeconds(1);
    EXPECT_EQ(TakeNotes(), "handle");
}

}  // namespace
