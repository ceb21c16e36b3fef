/*
 * Checks where the pieces of a rich text label go: where lines break, the rectangle of each piece,
 * alignment, the flow around placed sprites and the size given to a layout group. A test loads a
 * label of some width, shows markup and reads the result through Lines(), Item(n).rect or the
 * vertices. Widths and heights are taken from the font itself, so the expectations hold whatever
 * its metrics are. Around, which finds free room beside rectangles, is compared with a plain
 * search, and random markup is tried for numbers that get out of hand. The end covers a log that
 * drops its oldest chunks.
 */
#include <random>

#include "engine/core/errors.h"
#include "rich_text_test.h"
#include "widgets/richtext/around.h"
#include "widgets/richtext/font_cache.h"
#include "widgets/richtext/symbol_label.h"

namespace QEL {
namespace {

using namespace engine;
using testing::ElementsAre;

class RichTextLayout : public RichTextTest {
protected:
    // Adds up the advances at size 20, the size that the labels here are expected to have. A label
    // as wide as WidthOf(U"hello") has room for exactly that word.
    static float WidthOf(std::u32string_view text) {
        int width = 0;
        for (const char32_t character : text)
            width += FontCache::Of(Font::Default(), 20, FontStyle::Normal).GetAdvance(character);
        return static_cast<float>(width);
    }

    /// What is shown, with "|" between lines and "@" for a picture.
    static std::string Lines() {
        std::string shown;
        const Line* line = nullptr;
        for (const BaseData* item : Label().renderCache().Items()) {
            // Pieces that belong to no line are left out.
            if (!item->line) continue;
            // Moves `line` on and looks at the one before: the first piece has none, so no bar
            // leads the text. Blank lines hold no pieces, so they add no bar of their own.
            if (const Line* before = std::exchange(line, item->line); before && before != line) shown += '|';
            const auto* text = dynamic_cast<const TextData*>(item);
            shown += text ? text->text : "@";
        }
        return shown;
    }

    const float lineHeight = static_cast<float>(Font::Default()->Metrics(20).height);
};

TEST_F(RichTextLayout, LinesBreakBetweenWords) {
    // A word too long for a line starts on a fresh one and is then cut. The "三" goes down with its
    // comma, which may not begin a line. A gap or a picture that does not fit also moves what
    // follows, and with room for an "i" only, each piece still gets a line instead of none.
    const struct {
        std::u32string_view room;
        std::string_view markup, lines;
    } cases[] = {
        {U"hello wor", "hello world", "hello |world"},
        {U"hello world", "hello world", "hello world"},
        {U"mmm", "m mmmmmmm", "m |mmm|mmm|m"},
        {U"汉汉汉", "一二三，四五六七", "一二|三，四|五六七"},
        {U"汉abc", "一二abc", "一二|abc"},
        {U"hello", "he<sprite n=star w=45>llo", "he|@|llo"},
        {U"hello", "a#x999b#ry", "a|b|y"},
        {U"i", "m<sprite n=star>#1m", "m|@|@|m"},
    };
    for (const auto& [room, markup, lines] : cases) {
        Load(WidthOf(room));
        Show(markup);
        EXPECT_EQ(Lines(), lines);
    }
    // With the segment field set like this, words are not kept whole: the line is filled to the
    // last letter that fits.
    Load(WidthOf(U"hello wor"), R"(, "m_ElementSegment": "")");
    Show("hello world");
    EXPECT_EQ(Lines(), "hello wor|ld");
}

TEST_F(RichTextLayout, PiecesGetTheirRectangles) {
    Load(300);
    const float a = WidthOf(U"a");
    Show("a#x10<sprite n=star w=40 h=50>#1\n\na<pos v=0.5 t=1>a<pos v=200>a#y30a");
    EXPECT_THAT(Item(0).rect, IsRect(0, 0, a, lineHeight));
    EXPECT_THAT(Item(1).rect, IsRect(a + 10, 0, 40, 50));
    EXPECT_THAT(Item(2).rect, IsRect(a + 51, 0, 36, 36));
    EXPECT_THAT(Item(3).rect, IsRect(0, 60, a, lineHeight));
    EXPECT_EQ(Item(4).rect.x, 150);
    EXPECT_EQ(Item(5).rect.x, 200);
    EXPECT_EQ(Item(6).rect.y, 90 + lineHeight);
    // The preferred width reaches to the right edge of the piece furthest out, the "a" at 200.
    EXPECT_EQ(Label().PreferredWidth(), 200 + a);
    EXPECT_EQ(Label().PreferredHeight(), 90 + 2 * lineHeight);
}

TEST_F(RichTextLayout, NodesAreAlignedInTheirLineAndLinesInTheLabel) {
    Load(300, R"(, "m_MinLineHeight": 30)");
    const std::string box = "<sprite n=star w=20 h=10>";
    Show("#a1" + box + "#a2" + box + "#a3" + box + "\n#w3" + box);
    const auto corners = [] {
        std::vector<Vec2> found;
        for (size_t i = 0; i < Vertices().size(); i += 4) found.emplace_back(Vertices()[i].position);
        return found;
    };
    EXPECT_THAT(corners(), ElementsAre(Vec2(0, -10), Vec2(20, -20), Vec2(40, -30), Vec2(280, -60)));
    Label().SetAlignment(TextAnchor::MiddleCenter);
    Step();
    // Three boxes of 20 leave 240 of the 300, so the first line begins at 120. The line with "#w3"
    // keeps its own side, and only its height changes with the rest.
    EXPECT_THAT(corners(), ElementsAre(Vec2(120, -30), Vec2(140, -40), Vec2(160, -50), Vec2(280, -80)));
}

TEST_F(RichTextLayout, AligningByGeometryMovesTheInkIntoTheCorner) {
    Load(300, R"(, "alignByGeometry": true)");
    Show("H");
    // Vertex 1 is the top left corner of the glyph, here exactly in the corner of the label.
    EXPECT_EQ(Vec2(Vertices()[1].position), Vec2());
    Show("H#1");
    // With an emoji behind it, the ink keeps its usual distance from the edge.
    EXPECT_GT(Vertices()[1].position.x, 0);
}

TEST_F(RichTextLayout, TextFlowsAroundPlacedSprites) {
    Load(200);
    Show("<RectSprite n=star w=50 h=30>a\nb\nc");
    EXPECT_THAT(Item(0).rect, IsRect(0, 0, 50, 30));
    // Text keeps 5 pixels from a sprite: 50 + 5. The second line still begins above the sprite's
    // foot at 30, the third begins below it and is back at 0.
    EXPECT_EQ(Item(1).rect.Min(), Vec2(55, 0));
    EXPECT_EQ(Item(2).rect.Min(), Vec2(55, lineHeight));
    EXPECT_EQ(Item(3).rect.Min(), Vec2(0, 2 * lineHeight));

    Show("<RectSprite n=star w=20 h=9 px=60>mm mm");
    // The first word fits before the sprite, the second continues behind it at 60 + 20 + 5.
    EXPECT_EQ(Item(2).rect.Min(), Vec2(85, 0));
    Show("<RectSprite n=star w=50 h=9 px=150>#w3a");
    // Text aligned to the right ends at the sprite's left edge, not at the label's at 200.
    EXPECT_EQ(Item(1).rect.Max().x, 150);

    Show("<RectSprite n=star w=1e30 h=1e30>a");
    // Even beside an enormous sprite the text finds a place: anywhere from directly beneath it to
    // one line further down.
    EXPECT_NEAR(Item(1).rect.y, Item(0).rect.height + lineHeight / 2, lineHeight / 2);
}

TEST(RichTextAround, AnswersAsASearchThroughEveryRectangle) {
    // Whole numbers, so that edges meet; some sizes are negative or nothing, and some rectangles come twice.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> place(-20, 120), size(-5, 40);
    const auto anyRect = [&] {
        return Rect{static_cast<float>(place(random)), static_cast<float>(place(random)),
                    static_cast<float>(size(random)), static_cast<float>(size(random))};
    };
    Around around;
    std::vector<Rect> rects;
    const auto add = [&](const Rect& rect) {
        rects.push_back(rect);
        around.Add(rect);
    };
    // Works out by brute force what Around should answer for a box, and compares.
    const auto check = [&](const Rect& box) {
        // The first match in the order of adding counts, not the nearest one; its right edge
        // decides where the text goes on.
        const auto first = std::ranges::find_if(rects, [&](const Rect& rect) { return rect.Overlaps(box); });
        // `below` becomes the nearest bottom edge beneath the top of the box; box.y itself stands
        // for none found. `room` stays at the largest float if nothing lies to the right.
        float room = std::numeric_limits<float>::max(), below = box.y;
        for (const Rect& rect : rects) {
            const bool isBeside = rect.y < box.Max().y && box.y < rect.Max().y;
            if (isBeside && rect.x >= box.Max().x) room = std::min(room, rect.x - box.Max().x);
            if (rect.Max().y > box.y && (below == box.y || rect.Max().y < below)) below = rect.Max().y;
        }
        // Starts at a value that is never right, so an answer that leaves it untouched shows up.
        float ox = -1;
        // isContain answers true when the box is free, and sets `ox` to 0 then; otherwise `ox` is
        // 5 past the rectangle in the way.
        EXPECT_EQ(around.isContain(box, ox), first == rects.end()) << testing::PrintToString(box);
        EXPECT_EQ(ox, first == rects.end() ? 0 : first->Max().x + 5);
        EXPECT_EQ(around.RoomAfter(box), room);
        EXPECT_EQ(around.NextBottom(box.y), below);
    };
    for (int i = 0; i < 60; ++i) add(anyRect());
    add(rects[7]);
    add({30, 30, 0, 20});

    // As a flow asks, from the top down, several times on one line; then anywhere, and after more come.
    std::vector<Rect> boxes(400);
    std::ranges::generate(boxes, anyRect);
    // The first 300 come by rising y, the next 50 jump about, and the last 50 meet one rectangle
    // more. Nothing remembered from an earlier question may spoil a later answer.
    std::ranges::stable_sort(boxes.begin(), boxes.begin() + 300, {}, &Rect::y);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i == 350) add(anyRect());
        check(boxes[i]);
    }
}

TEST_F(RichTextLayout, ALayoutGroupGetsTheHeightForTheWidthItGives) {
    LoadCanvas(R"({"name": "List", "components": {"RectTransform": {"sizeDelta": [80, 400]},
        "VerticalLayoutGroup": {"childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": true}},
        "children": [{"name": "Label", "components": {"RectTransform": {"sizeDelta": 400},
            "SymbolText": {"fontSize": 20, "text": "hello world"}}}]})");
    // The group makes the label 80 wide, in place of its own 400, and the text then needs two
    // lines. Its height can only be asked for once that width is set.
    EXPECT_EQ(Lines(), "hello |world");
    EXPECT_EQ(Label().GetRectTransform().Size(), Vec2(80, 2 * lineHeight));
    // A wider list must lead to a new layout, back to one line and its height.
    Get<RectTransform>("List").SetSizeDelta({300, 400});
    Step();
    EXPECT_EQ(Lines(), "hello world");
    EXPECT_EQ(Label().GetRectTransform().Size(), Vec2(300, lineHeight));
}

TEST_F(RichTextLayout, CharactersBeyondTheBasicPlaneHaveAdvancesOfTheirOwn) {
    // The lower 16 bits of these two are those of "A" and "一". Cut to 16 bits they would get the
    // advances of those characters, which are shown below not to be 0.
    EXPECT_EQ(WidthOf(U"\U00010041\U00014e00"), 0);
    EXPECT_GT(WidthOf(U"A"), 0);
    EXPECT_EQ(WidthOf(U"\u4e00"), 20);
}

TEST_F(RichTextLayout, AnyMarkupInAnyRectangleEndsWithFiniteVertices) {
    // Broken UTF-8, tags without an end, and numbers that are negative, huge, infinite or at the
    // limit of an int.
    const std::vector<std::string> parts{"word ",
                                         "汉字",
                                         "\n",
                                         "#",
                                         "<",
                                         ">",
                                         "\xff",
                                         "\xe6\xb1",
                                         "#h",
                                         "{",
                                         "}",
                                         "#[",
                                         "#c",
                                         "#f",
                                         "#s0",
                                         "#s99",
                                         "#x999",
                                         "#y999",
                                         "#z9",
                                         "#1",
                                         "#w3",
                                         "#a1",
                                         "#t",
                                         "#u",
                                         "#b",
                                         "#g",
                                         "<size=-5>",
                                         "<ol x=1e38>",
                                         "<offset x=1e38>",
                                         "<pos v=-1e38>",
                                         "<pos v=1e38 t=1>",
                                         "<pos v=0 t=9>",
                                         "<sprite n=star w=0 h=0>",
                                         "<sprite n=star w=1e38 t=1>",
                                         "<face n=1 w=-9 x=2147483647>",
                                         "<hy t=i fs=2147483647>",
                                         "<hy t=a fn=x>",
                                         "<RectSprite n=star w=1e38 h=1e38 px=-9>",
                                         "<RectSprite n=star w=0 h=1e38 px=3>",
                                         "<RectSprite n=star h=inf py=20>"};
    std::mt19937 random(1);
    size_t vertices = 0;
    // Widths below, at and just above zero are included, where no piece can fit.
    for (const float width : {-5.f, 0.f, 0.001f, 7.f, 300.f, 1e9f}) {
        Load(width, R"(, "m_MinLineHeight": 0)");
        for (int round = 0; round < 40; ++round) {
            std::string markup;
            for (int i = 0; i < 30; ++i) markup += parts[random() % parts.size()];
            Show(markup);
            for (size_t draw = 0; draw < Draws().size(); ++draw) {
                // One sum tests both coordinates: it is not finite if either of them is infinite
                // or not a number.
                for (const Vertex& vertex : Vertices(draw))
                    ASSERT_TRUE(std::isfinite(vertex.position.x + vertex.position.y)) << markup;
                vertices += Vertices(draw).size();
            }
            // Complaints about the markup are expected; a rebuild that failed is not. Taking the
            // errors also clears them for the next round.
            for (const std::string& error : console.TakeErrors())
                EXPECT_FALSE(error.starts_with("UI rebuild")) << error;
        }
    }
    // Makes sure that the rounds did draw something, as a loop over no vertices would pass too.
    EXPECT_GT(vertices, 1000u);
}

TEST_F(RichTextLayout, ALogKeepsItsNewestChunks) {
    SymbolLabel& log = Load<SymbolLabel>(400, R"(, "m_MaxElement": 2)");
    // "#R" shows nothing, and a chunk with nothing to show takes no place: had "#R" and the empty
    // chunk counted, "two" would be gone. A limit of 2 keeps the newest chunk and two before it.
    for (const char* chunk : {"one", "t#Rwo", "#R", "three\n", "", "four"}) log.Append(chunk);
    Step();
    EXPECT_EQ(Lines(), "two|three|four");

    // The text of a log comes from its chunks, so setting it directly is refused.
    EXPECT_THROW(log.SetText("x"), InvalidOperationError);
    log.SetFontSize(30);
    log.Owner().SetActive(false);
    // A chunk that arrives while the label is inactive is kept and shown later, and still pushes
    // out the oldest, "two".
    log.Append("five");
    log.Owner().SetActive(true);
    Step();
    EXPECT_EQ(Lines(), "three|four|five");

    // Even a limit of 0 leaves the newest chunk.
    log.SetMaxElement(0);
    log.Append("six");
    Step();
    EXPECT_EQ(Lines(), "six");
}

}  // namespace
}  // namespace QEL
