/*
 * Checks where rectangles land on the screen, how layout groups share out room, and how text is
 * parsed, broken into lines and fitted. Scenes come from JSON, Step runs a frame, and ScreenRect
 * gives x, y, width and height from the lower left. The screen is 400 by 400 until a test sets
 * another size.
 */
#include "engine/core/errors.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_test.h"

namespace engine {
namespace {

using RectTest = UiTest;
using LayoutTest = UiTest;
using TextTest = UiTest;

// With anchors and pivot all at 1, its upper right corner lies 10 left of and 20 below that of its
// parent.
constexpr const char* kCorner = R"({"name": "Corner", "components": {"RectTransform":
    {"anchorMin": 1, "anchorMax": 1, "pivot": 1, "anchoredPosition": [-10, -20], "sizeDelta": [50, 30]}}})";

TEST_F(RectTest, AnchorsFollowTheScreen) {
    LoadCanvas(std::string(R"({"name": "Panel", "children": [)") + kCorner +
               R"(], "components": {"RectTransform": {"anchorMin": 0, "anchorMax": 1, "sizeDelta": -40}}})");
    // The panel spans 20 to 380, so the corner's pivot is at (370, 360) and its lower left at
    // (320, 330).
    EXPECT_THAT(ScreenRect("Corner"), IsRect(320, 330, 50, 30));

    Screen::SetSize(600, 300);
    Step();
    EXPECT_THAT(ScreenRect("Panel"), IsRect(20, 20, 560, 260));
    EXPECT_THAT(ScreenRect("Corner"), IsRect(520, 230, 50, 30));

    // Puts the panel at (0, 100) to (300, 300). The corner is read without a step, so it has to
    // follow at once.
    Get<RectTransform>("Panel").SetOffsets({0, 100}, {-300, 0});
    EXPECT_THAT(ScreenRect("Corner"), IsRect(240, 250, 50, 30));
}

TEST_F(RectTest, MovingTheTransformMovesTheAnchoredPositionAlsoInCopies) {
    LoadCanvas(kCorner);
    RectTransform& corner = Get<RectTransform>("Corner");
    // Moves the pivot, which is then 100 from the anchor at (400, 400) both ways. On the screen of
    // 500 by 500 it is therefore at (400, 400), for the copy too.
    corner.GetTransform().SetPosition({300, 300, 0});
    EXPECT_EQ(corner.AnchoredPosition(), Vec2(-100, -100));

    SceneObject& copy = Instantiate(corner.Owner(), corner.GetTransform().Parent());
    Screen::SetSize(500, 500);
    Step();
    EXPECT_THAT(ScreenRect(corner.Owner()), IsRect(350, 370, 50, 30));
    EXPECT_THAT(ScreenRect(copy), IsRect(350, 370, 50, 30));
}

TEST_F(RectTest, AnInstanceKeepsItsAnchoredPositionUnlessItIsPlacedInTheWorld) {
    LoadCanvas("");
    Transform* canvas = &Get<Canvas>("Canvas").GetTransform();
    const Shared<Template> corner = ReadTemplate(kCorner);

    SceneObject& adopted = Instantiate(corner);
    // With false the anchored position is kept, not the place in the world. The position given to
    // Instantiate below is the pivot's in the world instead: (60, 40) less the size (50, 30) is
    // (10, 10).
    adopted.GetTransform().SetParent(canvas, false);
    EXPECT_THAT(ScreenRect(adopted), IsRect(340, 350, 50, 30));
    EXPECT_THAT(ScreenRect(Instantiate(corner, {60, 40, 0}, Quat(), canvas)), IsRect(10, 10, 50, 30));
}

TEST_F(RectTest, ACameraCanvasFillsTheViewAtTheScalersResolution) {
    Screen::SetSize(1500, 3000);
    LoadScene(
        std::string(
            R"([{"name": "Eye", "position": [5, 6, 7], "rotation": [20, 30, 0], "components": {"Camera": {}}},
        {"name": "Canvas", "components": {"Canvas": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Eye"},
         "CanvasScaler": {}}, "children": [)") +
        kCorner + "]}]");
    const Canvas& canvas = Get<Canvas>("Canvas");
    EXPECT_EQ(canvas.ScaleFactor(), 2);
    EXPECT_EQ(canvas.GetRectTransform().Size(), Vec2(750, 1500));
    // The corner's pivot is at (740, 1480) in canvas units, which is pixel (1480, 2960) at a scale
    // of 2, and local points are measured from the pivot, so the result is near zero.
    const Vec2 local =
        Get<RectTransform>("Corner").ScreenToLocalPoint({1480, 2960}, canvas.WorldCamera()).value();
    EXPECT_LT(glm::length(local), 0.1f);
}

TEST_F(LayoutTest, ARowSharesItsRoomByMinimumThenPreferredThenFlexibleSize) {
    LoadCanvas(
        R"({"name": "Row", "components": {"RectTransform": {"anchorMin": 0, "anchorMax": 0, "pivot": 0},
        "HorizontalLayoutGroup": {"padding": [5, 0, 5, 0], "spacing": 10, "childControlWidth": true}}, "children": [
        {"name": "A", "components": {"RectTransform": {}, "LayoutElement": {"minSize": [20, -1], "preferredSize": [100, -1]}}},
        {"name": "Free", "components": {"RectTransform": {}, "LayoutElement": {"ignoreLayout": true}}},
        {"name": "B", "components": {"RectTransform": {}, "LayoutElement": {"minSize": [40, -1], "flexibleSize": [1, -1]}}}]})");
    // Padding and spacing take 20. At 50 the room of 30 is below the minimums, which stand. At 120
    // the 40 beyond the minimums go to A, which prefers more. At 300, A has its 100 and the
    // flexible B takes the rest, 280 - 100 = 180.
    const struct { float row, a, b; } cases[] = {{50, 20, 40}, {120, 60, 40}, {300, 100, 180}};
    for (const auto& [row, a, b] : cases) {
        Get<RectTransform>("Row").SetSizeAlong(0, row);
        Step();
        EXPECT_THAT(ScreenRect("A"), IsRect(5, 0, a, 100));
        EXPECT_THAT(ScreenRect("B"), IsRect(15 + a, 0, b, 100));
    }
    SceneObject::Find("A")->SetActive(false);
    Step();
    EXPECT_THAT(ScreenRect("B"), IsRect(5, 0, 290, 100));
}

TEST_F(LayoutTest, NestedFittersSettleInTheFrameOfTheChange) {
    LoadCanvas(R"({"name": "Column", "components": {"VerticalLayoutGroup": {"spacing": 4},
        "ContentSizeFitter": {"verticalFit": "PreferredSize"}}, "children": [
        {"name": "Label", "components": {"Text": {"text": "one", "fontSize": 20}, "ContentSizeFitter": {"verticalFit": "PreferredSize"}}},
        {"name": "Grid", "components": {"GridLayoutGroup": {"cellSize": 40, "spacing": 10},
            "ContentSizeFitter": {"verticalFit": "MinSize"}}, "children": [
            {"name": "1", "components": {"Image": {}}}, {"name": "2", "components": {"Image": {}}},
            {"name": "3", "components": {"Image": {}}}]}]})");
    // One line of text is 25 high and the gap 4. The grid fits two columns into 100, so three
    // cells need two rows: 40 + 10 + 40 = 90.
    EXPECT_EQ(ScreenRect("Column").height, 25 + 4 + 90);

    Get<Text>("Label").SetText("longer text");
    Step();
    // The text now takes two lines, and the column grows evenly about its middle: 200 - 144 / 2 =
    // 128.
    EXPECT_THAT(ScreenRect("Column"), IsRect(150, 128, 100, 50 + 4 + 90));
    EXPECT_THAT(ScreenRect("2"), IsRect(200, 178, 40, 40));
    EXPECT_THAT(ScreenRect("3"), IsRect(150, 128, 40, 40));
}

TEST_F(TextTest, MarkupStylesCharactersAndLeavesOtherBracketsAlone) {
    const auto parse = [](std::string_view text) {
        std::vector<StyledCharacter> characters;
        ParseMarkup(text, {Color32{255, 255, 255, 128}}, characters);
        return characters;
    };
    const auto styled = parse("<b>a<color=red><size=40>中</b></color>c</size>d");
    ASSERT_EQ(styled.size(), 4u);
    EXPECT_EQ(styled[1].style.fontStyle, FontStyle::Bold);
    // The tag sets the color, but the alpha of 128 comes from the base style.
    EXPECT_EQ(styled[1].style.color, (Color32{255, 0, 0, 128}));
    // The bold type ends here although the size tag, opened after it, is still open.
    EXPECT_EQ(styled[2].style.fontStyle, FontStyle::Normal);
    EXPECT_EQ(styled[2].style.size, 40);
    EXPECT_EQ(styled[3].style.size, 0);
    // Each text is ASCII, so as many characters as bytes means that nothing was taken for a tag.
    for (const std::string_view text :
         {"a < b > c", "</b>", "<size=x>", "<size=>", "<color=#12>", "<b=1>", "<b", "<>"})
        EXPECT_EQ(parse(text).size(), text.size()) << text;
}

TEST_F(TextTest, LinesBreakWhereAReaderExpects) {
    TextLayout layout;
    const auto width = [&](std::string_view text) {
        layout.Set(*Font::Default(), text, {.fontSize = 20});
        return layout.Size().x;
    };
    // Rooms and results are given as text and measured in the same font. The mark 。 may not begin
    // a line, so it takes 三 down with it. A blank line counts, and with no room at all a line
    // still gets one character.
    const struct {
        const char *text, *roomFor, *widestLine;
        size_t lines;
    } cases[] = {
        {"hello you", "hello yo", "hello", 2},
        {"hello you", "hello you", "hello you", 1},
        {"mmmmm", "mm", "mm", 3},
        {"一二三四五", "一二三", "一二三", 2},
        {"一二三。", "一二三", "一二", 2},
        {"a\n\nbb", "bbbb", "bb", 3},
        {"mm", "", "m", 2},
    };
    for (const auto& [text, roomFor, widestLine, lines] : cases) {
        // width sets the same layout, so both have to be measured before the layout under test is
        // set.
        const float room = width(roomFor), expected = width(widestLine);
        layout.Set(*Font::Default(), text, {.fontSize = 20, .maxWidth = room});
        EXPECT_EQ(layout.LineCount(), lines) << text;
        EXPECT_FLOAT_EQ(layout.Size().x, expected) << text;
    }
}

TEST_F(TextTest, BestFitShrinksIntoTheRectangleAndTruncationDropsLines) {
    LoadCanvas(R"({"name": "Label", "components": {"RectTransform": {"sizeDelta": [120, 40]},
        "Text": {"text": "Configurações gerais", "fontSize": 40, "bestFit": true}}})");
    Text& label = Get<Text>("Label");
    const VertexBuilder& mesh = label.GetCanvasRenderer().GetMesh();
    // 19 letters with four corners each; the space makes none.
    EXPECT_EQ(mesh.Vertices().size(), 19u * 4);
    for (const Vertex& vertex : mesh.Vertices())
        EXPECT_TRUE((Rect{-61, -21, 122, 42}).Contains(vertex.position));

    label.SetBestFit(false, 10);
    label.SetTruncate(true);
    label.SetText("ab\ncd");
    Step();
    // Only ab is left. mesh refers to the renderer's own builder, so it shows the new text.
    EXPECT_EQ(mesh.Vertices().size(), 2u * 4);
}

TEST_F(TextTest, ABrokenFontFileIsRefused) {
    const Bytes junk = ToBytes("no font");
    EXPECT_THROW(DecodeResource({"a.font.json", junk, resolver}), ContentError);
}

}  // namespace
}  // namespace engine
