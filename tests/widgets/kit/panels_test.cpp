/*
 * Checks tab bars, the two-button dialog and the components that fit content to the screen. Tabs
 * and dialogs are tapped at fixed screen positions, and the tests then read sizes, visibility,
 * sibling order or the notes left by callbacks. The fitting tests set a screen size before they
 * load a canvas, and their expected numbers follow from a design of 750 by 1334.
 */
#include "engine/core/errors.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/ui_root_2d.h"
#include "gameplay/camera/level_camera.h"
#include "widget_test.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/panels/alter.h"
#include "widgets/panels/tabs.h"

using namespace engine;

namespace {

constexpr const char* kButton = R"("Image": {}, "GameButton": {})";
// Centres of boxes placed at -120 and 120 on the canvas. They hit the outer tabs as well as the
// two dialog buttons.
constexpr Vec2 kLeft{80, 200};
constexpr Vec2 kRightSide{320, 200};

class Tabs : public WidgetTest {
protected:
    template <class T>
    T& LoadTabs(const std::string& component) {
        // The panels and the marker are placed beside the bar, not in it, so a marker moved into a
        // tab shows up as a change of parent. Its scale of 3 reveals whether that move resets it.
        LoadCanvas(Box("Bar", component, 0,
                       Box("A", kButton, -120) + "," + Box("B", kButton) + "," + Box("C", kButton, 120)) +
                   R"(, {"name": "One"}, {"name": "Two"}, {"name": "Mark", "scale": 3})");
        return Get<T>("Bar");
    }

    std::string Heights() {
        // Lets the growing and shrinking finish, so that the final heights are read.
        StepSeconds(0.3f);
        const auto height = [](const char* tab) { return Get<RectTransform>(tab).Size().y; };
        return fmt::format("{} {} {}", height("A"), height("B"), height("C"));
    }
};

TEST_F(Tabs, TheSelectedTabGrowsAndOnlyAClickMovesTheMarker) {
    auto& bar =
        LoadTabs<RyTabCRLike>(R"("RyTabCRLike": {"buttons": ["A", "B", null, "C"], "curSelectIndex": 1,
        "effect": "Mark", "normalSprite": "sprites/ui/pill.svg", "selectSprite": "sprites/ui/panel.svg"})");
    EXPECT_EQ(Heights(), "100 136 100");
    Tap(kRightSide);
    // A was never selected and keeps its original 100. B shrinks to 68 only because it loses the
    // selection, and C takes the 136.
    EXPECT_EQ(Heights(), "100 68 136");
    EXPECT_EQ(Get<Image>("B").GetSprite(), bar.normalSprite);
    EXPECT_THAT(TransformOf("Mark").Position(), IsAt(320, 200, 0));
    EXPECT_THAT(TransformOf("Mark").LocalScale(), IsAt(1, 1, 1));

    // In turn: below the range, the empty entry, the tab already selected and one past the end.
    // None of them may start an animation.
    for (const int ignored : {-1, 2, 3, 4}) bar.SetCurrentIndex(ignored);
    EXPECT_EQ(Pending(), 0);
    bar.SetCurrentIndex(0);
    // Switching the bar off in mid-animation has to jump to the final sizes, not freeze the tabs
    // in between.
    bar.SetEnabled(false);
    EXPECT_EQ(Heights(), "136 68 68");
    // Selecting by code changed the tab but not the marker, which stays with the last tab clicked.
    EXPECT_EQ(TransformOf("Mark").Parent(), &TransformOf("C"));
}

TEST_F(Tabs, EachShowsItsPanelAndOneWithoutAPanelChangesNothing) {
    auto& bar = LoadTabs<RyTabListCtrl>(
        R"("RyTabListCtrl": {"tabBtnList": ["A", "B", "C"], "selectTabList": ["One", "Two"], "initSelectIndex": 1})");
    const auto shown = [&] {
        return std::pair(bar.selectTabList[0]->ActiveSelf(), bar.selectTabList[1]->ActiveSelf());
    };
    EXPECT_EQ(shown(), std::pair(false, true));
    // The second tap repeats the selected tab, and the third hits a tab that has no panel. Both
    // leave the first panel visible.
    for (const Vec2& tab : {kLeft, kLeft, kRightSide}) {
        Tap(tab);
        EXPECT_EQ(shown(), std::pair(true, false));
    }
    // The first panel was hidden once, while the second was the initial one. A repeated tap that
    // hid and showed it again would raise this count.
    EXPECT_EQ(bar.selectTabList[0]->Deactivations(), 1u);
}

TEST_F(Tabs, TheClickedPageComesToTheTop) {
    auto& bar = LoadTabs<RySwichPage>(R"("RySwichPage": {"PageButtonTab": ["A", "B", "C"]})");
    Tap(kLeft);
    // Index 3 is one past the last page and has no effect.
    bar.SetPageBtnByIndex(3);
    std::string order;
    for (const Transform* page : bar.GetTransform().Children()) order += page->Owner().Name();
    // Later siblings are drawn over earlier ones, so A at the end means that the clicked page is
    // on top.
    EXPECT_EQ(order, "CBA");
}

class Dialogs : public WidgetTest {
protected:
    // Builds the object tree that the dialog searches by name. The labels do not catch the
    // pointer, so a tap lands on the button behind them.
    Ref<Alter> Open() {
        const auto label = [](const char* name) { return Box(name, R"("Text": {"raycastTarget": false})"); };
        const std::string buttons = Box("btnSure", kButton, -120, label("sureText")) + "," +
                                    Box("btnCancel", kButton, 120, label("cancelText"));
        LoadCanvas(Box(
            "Dialog", R"("Alter": {})", 0,
            Box("goBg", "", 0,
                label("txtTitle") + "," + label("txtContent") + "," + Box("horizontal", "", 0, buttons))));
        return Get<Alter>("Dialog");
    }
};

TEST_F(Dialogs, AButtonRunsItsActionAndCloses) {
    for (const auto& [button, answer] : {std::pair(kLeft, "yes"), {kRightSide, "no"}}) {
        // Answering destroys the dialog, so each button needs a newly loaded one.
        const Ref<Alter> dialog = Open();
        dialog->Bind("Quit", "Really?", Noting("yes"), Noting("no"), "Go", "Stay");
        std::string texts;
        // The texts are collected in tree order: title, content, then the labels of the two
        // buttons.
        for (const Ref<Text>& text : dialog->Owner().GetComponentsInChildren<Text>())
            texts += text->GetText() + "|";
        EXPECT_EQ(texts, "Quit|Really?|Go|Stay|");
        Tap(button);
        EXPECT_EQ(TakeNotes(), answer);
        EXPECT_FALSE(dialog);
    }
}

TEST_F(Dialogs, OneWithoutActionsHasNoButtonsAndOneWithoutItsPartsIsRefused) {
    const Ref<Alter> dialog = Open();
    dialog->Bind("Wait", "", nullptr, nullptr, "Go", "Stay");
    // A missing action removes its button even though a label was given for it.
    EXPECT_FALSE(SceneObject::Find("btnSure") || SceneObject::Find("btnCancel"));
    DestroyNow(Find("txtTitle"));
    EXPECT_THROW(dialog->Bind("", "", nullptr, nullptr, "", ""), InvalidOperationError);
}

using Fitting = WidgetTest;

TEST_F(Fitting, RectanglesCoverTheScreenInTheDesignsShape) {
    const struct {
        glm::ivec2 screen;
        // The size is in canvas units, keeps the design's shape and drops fractions. On 768 by
        // 1024 the canvas is 1334 high and 1334 * 0.75 = 1000.5 wide. The width becomes 1000, and
        // the height 1000 * 1334 / 750 = 1778 runs over the edge. On the tall screen the height of
        // 1625 decides, and the width is 1625 * 750 / 1334 = 913.
        Vec2 size;
    } cases[] = {{{750, 1334}, {750, 1334}},
                 {{1500, 2668}, {750, 1334}},
                 {{768, 1024}, {1000, 1778}},
                 {{1080, 2340}, {913, 1625}}};
    for (const auto& [screen, size] : cases) {
        Screen::SetSize(screen.x, screen.y);
        LoadCanvas(Box("Whole", R"("RyUIStrench": {})") + "," +
                   Box("Left", R"("RyHalfUIStrench": {"isLeft": true})"));
        EXPECT_EQ(Get<RectTransform>("Whole").Size(), size) << screen.x;
        EXPECT_EQ(Get<RectTransform>("Left").Size(), size * Vec2(0.5f, 1));
        // The left half is centred a quarter of the full width to the left of the middle.
        EXPECT_THAT(TransformOf("Left").LocalPosition(), IsAt(-size.x / 4, 0, 0));
    }
}

TEST_F(Fitting, TheRootIsMeasuredAgainstTheDesign) {
    Screen::SetSize(1500, 667);
    LoadCanvas("");
    Find("Canvas").AddComponent<Zol::UIRoot2d>();
    // The factors are screen over design: 1500 / 750 = 2 and 667 / 1334 = 0.5.
    EXPECT_EQ(SizeHelper::WidthFac(), 2);
    EXPECT_EQ(SizeHelper::HightFac(), 0.5f);
}

TEST_F(Fitting, AFrameTakesTheSizeThatEachAxisOfItsContentAsksFor) {
    LoadCanvas(Box("Frame", R"("AdjustSize": {"child": "Content"})", 0,
                   Box("Content", R"("LayoutElement": {"minSize": [30, 40], "preferredSize": [70, 80]},
                       "ContentSizeFitter": {"horizontalFit": "MinSize", "verticalFit": "PreferredSize"})")));
    // The width comes from the minimum and the height from the preferred size, since the fitter
    // asks for a different one on each axis.
    EXPECT_EQ(Get<RectTransform>("Frame").Size(), Vec2(30, 80));
}

TEST_F(Fitting, ASpriteCoversTheViewAndALabelFacesTheLevelsCamera) {
    LoadScene(R"([
        {"name": "Eye", "tag": "MainCamera", "rotation": [50, 20, 10], "components": {"Camera": {"orthographic": true}}},
        {"name": "Sky", "scale": [2, 1, 1], "components": {
            "SpriteRenderer": {"sprite": "sprites/ui/ring.svg"}, "FullScreenSpriteRenderer": {}}},
        {"name": "Label", "components": {"CameraFacing": {}}}])");
    Step();
    // Both axes grow tenfold from the object's own scale, 2 to 20 and 1 to 10, so a stretch set in
    // the scene survives.
    EXPECT_THAT(TransformOf("Sky").LocalScale(), IsAt(20, 10, 0));
    // A main camera alone is not enough. The label keeps its rotation until the camera object
    // carries a LevelCamera, and then copies that object's angles.
    EXPECT_THAT(TransformOf("Label").EulerAngles(), IsAt(0, 0, 0));
    Find("Eye").AddComponent<LevelCamera>();
    Step();
    EXPECT_THAT(TransformOf("Label").EulerAngles(), IsAt(50, 20, 10));
}

}  // namespace
