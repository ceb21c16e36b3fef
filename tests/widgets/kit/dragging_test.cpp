/*
 * Checks dragging of canvas items and world objects, and the image widgets that turn a model when
 * swiped. Canvas drags move a copy made from a template, while the item itself stays put and is
 * what the drop area is told about. The preview tests build a stage with a camera that renders
 * into an image on the canvas, then swipe over that image and read the model's angle. Callbacks
 * leave words in the fixture's notes, so the expected strings also fix the order in which they
 * run.
 */
#include "engine/physics/register_types.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "widget_test.h"
#include "widgets/drag/avatar_render_texture_script.h"
#include "widgets/drag/drag_and_drop.h"
#include "widgets/drag/ry_raw_img_ref_obj.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Dragging : public WidgetTest {
protected:
    // Screen positions of the two boxes: the canvas centre at 200, shifted by the offsets -120 and
    // 120 given in the constructor.
    static constexpr Vec2 kItem{80, 200};
    static constexpr Vec2 kSlot{320, 200};

    Dragging() {
        LoadCanvas(Box("Item", R"("Image": {}, "RyDragable": {"container": "Canvas"})", -120) + "," +
                   Box("Slot", R"("Image": {}, "RyDropable": {})", 120));
        RyDragable& item = Get<RyDragable>("Item");
        // Without this template the item ignores drags, so it is set for every test here and
        // cleared by the one that checks that.
        item.copyTemplate = ReadTemplate(Box("Copy", R"("Image": {})"));
        item.beginHandler = NotingObject("begin");
        item.dragingHandler = Noting("drag");
        item.endHandler = NotingObject("end");
        RyDropable& slot = Get<RyDropable>("Slot");
        slot.enterHandler = NotingObject("enter");
        slot.exitHandler = Noting("exit");
        slot.dropHandler = NotingObject("drop");
    }

    // Copies are put directly under Canvas, next to Item and Slot, which account for the 2.
    static int CopyCount() { return TransformOf("Canvas").ChildCount() - 2; }
};

TEST_F(Dragging, ACopyFollowsTheFingerAndTheAreaBeneathItTakesTheDrop) {
    // A plain tap on the slot must leave no notes, because nothing is being dragged. The
    // comparison after the first move would show them.
    Tap(kSlot);
    Press(kItem);
    Move(kMiddle);
    EXPECT_EQ(TakeNotes(), "begin:Copy drag");
    Move(kSlot);
    // Child 2 is the copy, added after the two boxes. It lies right under the finger and has an
    // image, yet the slot beneath still receives the events, so the copy must not catch the
    // pointer.
    EXPECT_THAT(TransformOf("Canvas").Child(2).Position(), IsAt(320, 200, 0));
    Move(kMiddle);
    Move(kSlot);
    Release(kSlot);
    // Begin and end are given the copy, while enter and drop are given the original item. The drop
    // comes before the end, after which the copy is gone.
    EXPECT_EQ(TakeNotes(), "enter:Item drag exit drag enter:Item drag drop:Item end:Copy");
    EXPECT_EQ(CopyCount(), 0);
}

TEST_F(Dragging, NoCopyIsStrandedByASecondFingerOrBySwitchingOff) {
    // The second finger drags the same item while the first one is still down. It must not create
    // a second copy, since only one could be tracked and removed.
    for (const int finger : {0, 1}) {
        Press(kItem, finger);
        Move(kMiddle, finger);
    }
    EXPECT_EQ(CopyCount(), 1);
    Find("Item").SetActive(false);
    Step();
    EXPECT_EQ(CopyCount(), 0);
}

TEST_F(Dragging, WithoutATemplateTheDragIsIgnored) {
    Get<RyDragable>("Item").copyTemplate = nullptr;
    Drag(kItem, kMiddle);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(Dragging, AWorldObjectKeepsItsLockedAxis) {
    // Has to come before the scene is loaded, because the scene refers to physics components by
    // name.
    RegisterPhysicsTypes();
    LoadScene(R"([
        {"name": "Eye", "position": [0, 1, -10],
         "components": {"Camera": {"orthographic": true, "orthographicSize": 2}, "PhysicsRaycaster": {}}},
        {"name": "Crate", "position": [0, 1, 0],
         "components": {"BoxCollider": {}, "RyDragable3d": {"renderCam": "Eye", "lockAxis": "kY"}}}])");
    Step();
    RyDragable3d& crate = Get<RyDragable3d>("Crate");
    // One function serves the three callbacks. They receive the pointer's place on the screen: 250
    // when the drag begins halfway and 300 at its end, not world coordinates.
    crate.beginDragAction = crate.draggingAction =
        crate.endDragAction = [this](const Vec3& at) { Note(fmt::format("{}", at.x)); };
    Drag(kMiddle, {300, 300});
    // The orthographic size of 2 is half the view height, so 400 pixels show 4 units and 100
    // pixels are 1 unit. The drag goes 100 pixels both ways, but the locked y stays at 1.
    EXPECT_THAT(crate.GetTransform().Position(), IsAt(1, 1, 0));
    EXPECT_EQ(TakeNotes(), "250 250 300 300");
}

class Previews : public WidgetTest {
protected:
    static constexpr std::string_view kCamera =
        R"({"name": "RenderTextureCamera", "components": {"Camera": {}}})";

    // Builds a scene whose parts can be left out one by one: the kind of image on View, the fields
    // of the preview script and the children of the stage. Doubled braces are literal ones for the
    // formatter. Model starts away from the stage and at twice its size, so that being moved and
    // rescaled shows.
    void LoadPreview(std::string_view image, std::string_view fields, std::string_view stage) {
        LoadScene(fmt::format(R"([
            {{"name": "Stage", "position": [50, 0, 0], "children": [{}]}},
            {{"name": "Model", "position": 3, "scale": 2}},
            {{"name": "Canvas", "components": {{"Canvas": {{}}, "GraphicRaycaster": {{}}}}, "children": [
                {{"name": "View", "components": {{"RectTransform": {{"sizeDelta": [200, 100]}}, "{}": {{}},
                                                  "AvatarRenderTextureScript": {{{}}}}}}}]}}])",
                              stage, image, fields));
    }

    // Supplies the camera and the container that the script looks for under the stage. The step
    // lets the script set itself up before a test uses it.
    AvatarRenderTextureScript& LoadWorkingPreview(std::string_view fields) {
        LoadPreview("RawImage", fields, std::string(kCamera) + R"(, {"name": "Container"})");
        AvatarRenderTextureScript& preview = Get<AvatarRenderTextureScript>("View");
        preview.ClickCallBack = NotingObject("click");
        Step();
        return preview;
    }
};

TEST_F(Previews, ADragTurnsTheBoundObjectAndIsNoClick) {
    LoadCanvas(Box("View", R"("RawImage": {}, "RyRawImgRefObj": {"bindObj": "Model"})") +
               R"(, {"name": "Model"})");
    RyRawImgRefObj& view = Get<RyRawImgRefObj>("View");
    view.clickCallback = NotingObject("click");
    view.dragBeginCallback = Noting("begin");
    view.dragCallback = Noting("drag");
    view.dragEndCallback = Noting("end");
    Drag(kMiddle, {220, 200});
    // The object turns one degree a pixel against the swipe: 20 pixels to the right give -20,
    // which reads as 340.
    EXPECT_NEAR(TransformOf("Model").EulerAngles().y, 340, 0.01f);
    Tap(kMiddle);
    EXPECT_EQ(TakeNotes(), "begin drag drag end click:Model");

    // Without a bound object the drag still begins and ends, but no drag callback comes in
    // between.
    view.bindObj = nullptr;
    Drag(kMiddle, {220, 200});
    EXPECT_EQ(TakeNotes(), "begin end");
}

TEST_F(Previews, TheStageRendersIntoTheImageAndASwipeTurnsTheModel) {
    const auto& preview = LoadWorkingPreview(R"("AvatarRenderGO": "Stage", "ModelGO": "Model")");
    const Shared<Texture> texture = Get<RawImage>("View").GetTexture();
    EXPECT_EQ(texture, Get<Camera>("RenderTextureCamera").targetTexture);
    EXPECT_EQ(texture->Size(), Vec2(250, 125));
    // The model has been moved into the container on the stage at x = 50, and its scale of 2 was
    // reset to 1.
    EXPECT_THAT(TransformOf("Model").Position(), IsAt(50, 0, 0));
    EXPECT_THAT(TransformOf("Model").LocalScale(), IsAt(1, 1, 1));

    Press({110, 200});
    Move({120, 200});
    // The angle starts at 180 and loses 0.6 degrees a pixel, so 10 pixels give 180 - 6 = 174. The
    // next move is 170 pixels but is capped at 50, giving 174 - 30 = 144.
    EXPECT_FLOAT_EQ(preview.mX, 174);
    Move({290, 200});
    EXPECT_NEAR(TransformOf("Model").EulerAngles().y, 144, 0.01f) << "counts as 50 pixels";
    Release({290, 200});
    // Unlike the other image widget, this one reports a click even after a swipe.
    EXPECT_EQ(TakeNotes(), "click:Model");

    // This drag lies outside the image, so the angle must not change.
    Drag({10, 10}, {60, 10});
    EXPECT_FLOAT_EQ(preview.mX, 144);
}

TEST_F(Previews, AModelCanComeLaterBeReplacedAndGoWithTheStage) {
    auto& preview = LoadWorkingPreview(R"("AvatarRenderGO": "Stage")");
    Tap(kMiddle);
    // As long as there is no model, the click reports the image's own object.
    EXPECT_EQ(TakeNotes(), "click:View");
    const Ref<SceneObject> first = Find("Model");
    preview.ResetModle(first);
    Drag(kMiddle, {220, 200});
    EXPECT_FLOAT_EQ(preview.mX, 168);

    const Ref<SceneObject> second = SceneObject::Create("Second");
    preview.ResetModle(second);
    Step();
    // The preview owns the model it is given: replacing it destroys the former one, and disposing
    // destroys the current one along with the script.
    EXPECT_FALSE(first);
    preview.Dispose();
    Step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(Find("View").GetComponent<AvatarRenderTextureScript>());
    // Nothing is left to handle this tap. It only has to pass without touching the destroyed model
    // or script.
    Tap(kMiddle);
}

TEST_F(Previews, ABrokenSetUpIsReported) {
    const std::string_view linked = R"("AvatarRenderGO": "Stage", "ModelGO": "Model")";
    const struct {
        // The first three setups lack the container as well, yet just one error is expected. The
        // set-up must therefore stop at the first missing part, in the order of these rows.
        std::string_view image, fields, stage, error;
    } cases[] = {{"Image", linked, kCamera, "RawImage"},
                 {"RawImage", "", kCamera, "需要投影的场景为空！！！"},
                 {"RawImage", linked, R"({"name": "RenderTextureCamera"})", "[RenderTextureCamera]"},
                 {"RawImage", linked, kCamera, "[Container]"}};
    for (const auto& broken : cases) {
        LoadPreview(broken.image, broken.fields, broken.stage);
        // Two frames show that the error is not repeated in the following frame.
        Step(2);
        EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr(std::string(broken.error))));
    }
}

}  // namespace
