/*
 * Draws canvases into a window of 400 by 400 pixels and checks single pixels of the captured
 * picture, counted from the lower left. Each test loads its objects from JSON, and two of them
 * change something and capture again. The fixture adds a camera and a small bordered sprite. The
 * last test turns from pixels to draw calls, list entries and allocations.
 */
#include "engine/core/files.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/allocation_count.h"
#include "ui_test.h"

namespace engine {
namespace {

constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBackdrop{0, 0, 0};

struct WithWindow {
    Window window{{"UI", 400, 400, true}};
};

// The window is the first base, so it exists before UiTest is built and goes after it.
class DrawingTest : public WithWindow, public UiTest {
protected:
    DrawingTest() {
        SceneObject& eye = SceneObject::Create("Eye");
        eye.KeepAcrossScenes();
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>().backgroundColor = kBlack;
        // A blue square with a red border of 4.
        WriteFile("frame.svg", AsBytes(R"(<svg width="16" height="16" data-border="4">
            <rect width="16" height="16" fill="#f00"/><rect x="4" y="4" width="8" height="8" fill="#00f"/></svg>)"));
    }

    static Bitmap Capture() { return RenderSystem::Instance().Capture(); }
};

TEST_F(DrawingTest, SlicesKeepTheirBordersAlsoWhenFilled) {
    LoadCanvas(R"({"name": "A", "components": {"RectTransform": {"sizeDelta": 400},
        "Image": {"sprite": "frame.svg", "type": "Filled", "fillAmount": 0.5, "fillOrigin": "Right"}}})");
    // Plain stretching would make the border 100 wide, 4 of 16 parts, and (360, 40) red; blue
    // shows that it kept its 4 pixels. The right half starts at x = 200, and blue at 201 shows
    // that no border is drawn along the cut.
    const Bitmap picture = Capture();
    EXPECT_EQ(picture.At(397, 200), kRed);
    EXPECT_EQ(picture.At(300, 2), kRed);
    EXPECT_EQ(picture.At(201, 200), kBlue);
    EXPECT_EQ(picture.At(360, 40), kBlue);
    EXPECT_EQ(picture.At(198, 200), kBackdrop);
}

TEST_F(DrawingTest, ARadialFillSweepsFromItsOrigin) {
    LoadCanvas(R"({"name": "A", "components": {"RectTransform": {"sizeDelta": 400}, "Image": {"color": "#0f0",
        "type": "Filled", "fillMethod": "Radial", "fillOrigin": "Top", "fillAmount": 0.33}}})");
    // 0.33 of a turn is about 119 degrees, clockwise from the top. Seen from the centre, (390,
    // 110) lies at about 115 degrees and is filled, (390, 80) at about 122 and isn't, and (195,
    // 390) is just short of a full turn.
    const Bitmap picture = Capture();
    EXPECT_EQ(picture.At(398, 398), kGreen);
    EXPECT_EQ(picture.At(390, 110), kGreen);
    EXPECT_EQ(picture.At(390, 80), kBackdrop);
    EXPECT_EQ(picture.At(195, 390), kBackdrop);
}

TEST_F(DrawingTest, MasksNestAndGroupsFadeCanvasesInside) {
    LoadCanvas(R"({"name": "Round", "components": {"RectTransform": {"sizeDelta": 200},
            "Image": {"sprite": "builtin:circle"}, "Mask": {"showMaskGraphic": false}}, "children": [
        {"name": "Strip", "components": {"RectTransform": {"sizeDelta": [400, 160]}, "RectMask": {}}, "children": [
            {"name": "Paint", "components": {"RectTransform": {"sizeDelta": 400}, "Image": {"color": "#f00"}}}]}]},
        {"name": "Group", "components": {"CanvasGroup": {}}, "children": [
            {"name": "Top", "components": {"RectTransform": {"sizeDelta": 40}, "Image": {"color": "#00f"},
                "Canvas": {"overrideSorting": true, "sortingOrder": 1}}}]},
        {"name": "After", "components": {"RectTransform": {"sizeDelta": [400, 10]}, "Image": {"color": "#0f0"}}})");
    // The circle has a radius of 100 and the strip reaches from y = 120 to 280. So (200, 285) is
    // in the circle but above the strip, and (285, 275) in the strip but about 113 from the
    // centre. Top covers After in the middle through its higher sorting order.
    const Bitmap picture = Capture();
    EXPECT_EQ(picture.At(200, 270), kRed);
    EXPECT_EQ(picture.At(200, 285), kBackdrop);
    EXPECT_EQ(picture.At(285, 275), kBackdrop);
    EXPECT_EQ(picture.At(10, 200), kGreen);
    EXPECT_EQ(picture.At(200, 200), kBlue);

    Get<CanvasGroup>("Group").SetAlpha(0.5f);
    // Here Top lies over the red paint, which has no blue, so half of 255 remains.
    EXPECT_NEAR(Capture().At(200, 215).b, 128, 2);
}

TEST_F(DrawingTest, TextStaysSharpBetweenPixelsAndSurvivesAFullAtlas) {
    LoadCanvas(
        R"({"name": "A", "components": {"RectTransform": {"sizeDelta": 300}, "Text": {"text": "Wave 第三波"}}})");
    const Bitmap first = Capture();
    // The Chinese characters come from the fallback font.
    int inked = 0;
    for (int y = 315; y < 350; ++y) {
        for (int x = 150; x < 210; ++x) inked += first.At(x, y).r > 128;
    }
    EXPECT_GT(inked, 200);

    // A shift below half a pixel must leave the text on the same pixels.
    Get<RectTransform>("A").SetAnchoredPosition({0.4f, -0.4f});
    Font& font = *Font::Default();
    // Requests new large glyphs until the font reaches generation 4, by when its texture has the
    // largest side. The label must then still find its own glyphs.
    for (char32_t character = U'一'; font.Generation() < 4; ++character)
        font.RequestGlyph(character, 200, {});
    EXPECT_EQ(font.GetTexture()->Width(), GlyphAtlas::kMaxSide);
    Step();
    const Bitmap second = Capture();
    int worst = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i)
        worst = std::max(worst, std::abs(first.pixels[i].r - second.pixels[i].r));
    EXPECT_LE(worst, 2);
}

TEST_F(DrawingTest, WorldBarsShareDrawCallsAndChangeWithoutAllocating) {
    const Shared<Template> bar = ReadTemplate(R"({"name": "Bar", "scale": 0.01, "components": {
        "Canvas": {"renderMode": "WorldSpace"}}, "children": [
        {"name": "Back", "components": {"RectTransform": {"sizeDelta": [100, 30]}, "Image": {"sprite": "frame.svg"}}},
        {"name": "Fill", "components": {"RectTransform": {"sizeDelta": [90, 20]}, "Image": {"type": "Filled", "color": "#0f0"}}},
        {"name": "Count", "components": {"Text": {"text": "12", "alignment": "UpperCenter"}, "Outline": {}}}]})");
    std::vector<Ref<SceneObject>> bars;
    // An 8 by 8 grid. Bar 36 gets 36 % 8 - 4 = 0 and 36 / 8 - 4 = 0, so it stands in the middle,
    // where the green pixel is expected.
    for (int i = 0; i < 64; ++i)
        bars.emplace_back(Instantiate(bar, Vec3(i % 8 - 4, i / 8 - 4, 0) * 1.3f, Quat()));
    Step();
    EXPECT_EQ(Capture().At(200, 200), kGreen);
    EXPECT_LE(RenderSystem::Instance().LastStats().drawCalls, 4);

    // The driver's own allocations are not ours to count, so the frames are only handed to a list.
    RenderSystem::Instance().drawsEveryFrame = false;
    const Camera& camera = Get<Camera>("Eye");
    DrawList list;
    const auto play = [&] {
        // Amounts and texts alternate, so each step has a real change, also the first of the
        // second round, which starts from 0.75.
        for (const float amount : {0.25f, 0.75f}) {
            for (const Ref<SceneObject>& one : bars) {
                one->SetActive(false);
                one->SetActive(true);
                one->GetTransform().Find("Fill")->Owner().GetComponent<Image>()->SetFillAmount(amount);
                one->GetComponentInChildren<Text>()->SetText(amount < 0.5f ? "21" : "12");
            }
            Step();
            list.Begin(camera.WorldToClip(), {camera.GetTransform().Position()});
            CanvasSystem::Current().SubmitToCamera(camera, list);
        }
    };
    play();
    const auto before = support::AllocationCount();
    play();
    EXPECT_EQ(support::AllocationCount(), before);
    // One entry for each of the three graphics of a bar, 192 in all, after four frames, so Begin
    // must empty the list.
    EXPECT_EQ(list.Blended().size(), 3 * bars.size());
}

}  // namespace
}  // namespace engine
