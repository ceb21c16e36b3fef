/*
 * Shows rich text markup on a canvas and checks what is drawn for it: the kinds of draw object,
 * which pieces share one, which outlive a change of text, and their quads, colours, textures and
 * positions as time passes. Most tests call Show and then look at Draws(), Vertices(n) and
 * Item(n), stepping the world by hand so that an animation is met at a known moment. The pools,
 * the factory, the materials and the tweener are also tried directly, without markup. The last
 * tests feed mouse input to links and collect the clicks.
 */
#include <map>
#include <set>

#include "engine/core/utf8.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "rich_text_test.h"
#include "support/allocation_count.h"
#include "support/scratch_folder.h"
#include "widgets/richtext/animated_draws.h"
#include "widgets/richtext/draw_factory.h"
#include "widgets/richtext/materials.h"
#include "widgets/richtext/pools.h"
#include "widgets/richtext/symbol_label.h"
#include "widgets/richtext/symbol_text_event.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/tweener.h"

namespace QEL {
namespace {

using namespace engine;
using namespace testing;
using engine::Ref;

// The constructor loads a label, so a test can start at Show; one that needs another width, field
// or component calls Load again.
class RichTextDrawing : public RichTextTest {
protected:
    RichTextDrawing() { Load(); }

    // A quad is four vertices, and its corners 0 and 2 lie opposite each other, so their distance
    // in x is its width. Quads from 0 to 10 and from 10 to 18 give 18. The span must hold whole
    // quads, as a lone vertex at the end would be read past.
    static float TotalQuadWidth(std::span<const Vertex> vertices) {
        float width = 0;
        for (size_t i = 0; i < vertices.size(); i += 4)
            width += vertices[i + 2].position.x - vertices[i].position.x;
        return width;
    }
};

TEST_F(RichTextDrawing, EachTextureAndEffectHasADrawObjectOfItsOwn) {
    Show(
        "a<sprite n=star>b#bc<offset x=4>d#be<offset x=4.5>f<offset x=516>g#g#ffallbackh#g#1#2#1#c00000000i");
    // A multiset sorts the types by their enum value, so the list below counts kinds and says
    // nothing of the order in which they are drawn.
    std::multiset<DrawType> types;
    for (const auto& draw : Draws()) types.insert(draw->type());
    using enum DrawType;
    // The three Default objects are for the default font, the star and the fallback font. The
    // boxes 4, 4.5 and 516 need an Offset object each, so neither half a pixel nor a large width
    // may be lost in the key. Both "#1" share one Cartoon object, and "#2" has the other.
    EXPECT_THAT(types, ElementsAre(Default, Default, Default, Alpha, Offset, Offset, Offset, OffsetAndAlpha,
                                   Cartoon, Cartoon));
    // Two quads: "a" and "b" share the object of the default font although a sprite stands between
    // them, and the fully transparent "i" adds nothing here.
    EXPECT_EQ(Vertices(0).size(), 8u);
    EXPECT_EQ(Draws()[0]->canvasRenderer().GetTexture(), Font::Default()->GetTexture());

    Label().SetEnabled(false);
    EXPECT_THAT(Draws(), IsEmpty());
}

TEST_F(RichTextDrawing, PiecesOfOneKindAndKeyShareADrawObjectThatARedrawKeeps) {
    // More boxes than the factory keeps of a type, each shared by two words and by a sprite and an emoji.
    constexpr size_t kBoxes = 15;
    std::string markup;
    for (size_t box = 2; box <= 2 * kBoxes; box += 2)
        markup += fmt::format(
            "<offset x={0}>#ta#t#g<sprite n=coin w=8 x={0}><face n=1 w=8 x={0}><offset x={0}>b#g", box);
    Show(markup);
    // Gives the lines time to grow to their full length. Otherwise the underline measured below
    // would still change by itself, and a redraw that started it afresh could not be told apart.
    StepSeconds(1);
    const std::vector<Ref<Draw>> draws = Draws();
    std::map<DrawType, size_t> types;
    for (const auto& draw : draws) ++types[draw->type()];
    using enum DrawType;
    // The words and the sprite of a box have different textures and so make an Offset object each,
    // hence 2 * 15. The line under "a" makes the Outline, the emoji the Cartoon.
    EXPECT_THAT(types, ElementsAre(Pair(Offset, 2 * kBoxes), Pair(Outline, kBoxes), Pair(Cartoon, kBoxes)));
    for (const auto& draw : draws) {
        const size_t quads = draw->canvasRenderer().GetMesh().Vertices().size() / 4;
        // Sprites that jitter are of type Offset too; only the texture tells them from words. A
        // box has two words, "a" and "b", and so two quads, while its sprite, emoji and line have
        // one each.
        const bool isWords = draw->type() == Offset && draw->texture == Font::Default()->GetTexture();
        EXPECT_EQ(quads, isWords ? 2u : 1u);
    }
    ASSERT_EQ(draws.back()->type(), Outline);
    const float underline = TotalQuadWidth(draws.back()->canvasRenderer().GetMesh().Vertices());

    // Asks for a redraw of the same text. The same objects must come back in the same order, and
    // the line must keep its length instead of growing from nothing again.
    Label().SetRenderDirty();
    Step();
    EXPECT_EQ(Draws(), draws);
    EXPECT_EQ(TotalQuadWidth(draws.back()->canvasRenderer().GetMesh().Vertices()), underline);
}

TEST_F(RichTextDrawing, NewPiecesTakeTheDrawObjectsThatTheOldLeftOver) {
    // More boxes than the factory keeps of a type, words that each jitter across one of `first` to `last`.
    const auto show = [&](int first, int last) {
        std::string markup;
        for (int box = first; box <= last; ++box) markup += fmt::format("<offset x={}>a", box);
        Show(markup);
        std::map<float, Ref<Draw>> byBox;
        for (const auto& draw : Draws()) {
            // One letter to a box, so an object with more than four vertices would have swallowed
            // a neighbour's letter.
            EXPECT_EQ(draw->canvasRenderer().GetMesh().Vertices().size(), 4u);
            byBox[draw->key.jitter.value().width] = draw;
        }
        // With the size, the smallest and the largest key all as expected, no two objects can have
        // claimed the same box and none can be left from the text before.
        EXPECT_EQ(byBox.size(), static_cast<size_t>(last - first + 1));
        EXPECT_EQ(byBox.begin()->first, first);
        EXPECT_EQ(byBox.rbegin()->first, last);
        return byBox;
    };
    // Drops the boxes and keeps only which objects there are, so that two texts can be compared
    // whatever box an object now serves.
    const auto values = [](const std::map<float, Ref<Draw>>& byBox) {
        std::set<Draw*> draws;
        for (const auto& [box, draw] : byBox) draws.insert(draw.Get());
        return draws;
    };
    // Fifteen objects are more than the factory parks. Had the old ones been freed first and new
    // ones then created, some would have been destroyed, and the two sets would differ.
    const auto before = show(1, 15);
    const auto replaced = show(16, 30);
    EXPECT_EQ(values(replaced), values(before));
    EXPECT_EQ(Label().GetTransform().ChildCount(), 15);

    // The boxes kept keep their objects; the new one takes that of the box that went.
    const auto shifted = show(17, 31);
    EXPECT_EQ(values(shifted), values(replaced));
    for (int box = 17; box <= 30; ++box) EXPECT_EQ(shifted.at(box), replaced.at(box)) << box;
    EXPECT_EQ(shifted.at(31), replaced.at(16));
}

TEST_F(RichTextDrawing, GrowingLinesAreDrawnOverAllElseInTheOrderOfTheText) {
    auto& log = Load<SymbolLabel>();
    log.Append("#tone#t <offset x=3>two");
    Step();
    log.Append("<offset x=5>three#g #b#tfour#t <offset x=7>five");
    Step();
    std::vector<DrawType> types;
    for (const auto& draw : Draws()) types.push_back(draw->type());
    using enum DrawType;
    // Reading by message: "one" is Default, "two" and "three" are Offset, "four" blinks and is
    // Alpha, "five" still blinks inside a box and is OffsetAndAlpha. The lines under "one" and
    // "four" come last, although "one" was appended first.
    EXPECT_THAT(types, ElementsAre(Default, Offset, Offset, Alpha, OffsetAndAlpha, Outline, Outline));
    // Only the line under "four" belongs to blinking text, so the order of these two answers also
    // shows that the lines follow the text.
    EXPECT_FALSE(Draws().at(5).As<OutlineDraw>()->isOpenAlpha());
    EXPECT_TRUE(Draws().at(6).As<OutlineDraw>()->isOpenAlpha());
}

TEST_F(RichTextDrawing, GrowingLinesStayOverAllElseInTheOrderOfTheTextAsALogMovesOn) {
    // Each message holds more lines, each with a draw object of its own, than the factory keeps of a type.
    auto& log = Load<SymbolLabel>(400, R"(, "m_MaxElement": 2)");
    // Counts on through all the messages, so a wider box means a later line, and sorted widths
    // mean lines in the order of the text.
    int box = 0;
    for (int message = 0; message < 6; ++message) {
        std::string markup;
        for (int line = 0; line < 12; ++line) markup += fmt::format("<offset x={}>#ta#t", ++box);
        log.Append(markup);
        Step();
        const std::vector<Ref<Draw>> draws = Draws();
        // From the first Outline to the end there may be nothing but outlines; a word among them
        // would be drawn over a line.
        const auto lines = std::ranges::find(draws, DrawType::Outline, &Draw::type);
        std::vector<float> boxes;
        for (auto draw = lines; draw != draws.end(); ++draw) {
            EXPECT_EQ((*draw)->type(), DrawType::Outline);
            boxes.push_back((*draw)->key.jitter.value().width);
        }
        // The lines of the messages kept, first to last.
        EXPECT_EQ(boxes.size(), 12u * std::min(message + 1, 3)) << message;
        EXPECT_TRUE(std::ranges::is_sorted(boxes)) << message;
        EXPECT_EQ(boxes.back(), box) << message;
    }
}

TEST_F(RichTextDrawing, OutlinesAndShadowsLieBeneathTheirOwnText) {
    Show("a<ol c=#ff000080 x=2 y=3>b");
    // One quad for "a", then five for "b": four coloured copies, which come first and so lie
    // beneath, and the glyph itself from vertex 20. The copies checked are the first, moved by (2,
    // 3), and the last, moved by (-2, -3).
    ASSERT_EQ(Vertices().size(), 4u + 5 * 4);
    const Vec3 glyph = Vertices()[20].position;
    EXPECT_EQ(Vertices()[4].position - glyph, Vec3(2, 3, 0));
    EXPECT_EQ(Vertices()[16].position - glyph, Vec3(-2, -3, 0));
    EXPECT_EQ(Vertices()[4].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(Vertices()[20].color, Color32());

    Load(400, "", R"(, "Shadow": {"effectColor": "#00000080"})");
    Show("#ua");
    Label().SetColor({0, 1, 0, 0.5f});
    Step();
    // The letter and its underline are 8 vertices, and their shadow is 8 more in front of them.
    ASSERT_EQ(Vertices().size(), 2u * 8);
    // The shadow's alpha is scaled by that of the text: 128 * 128 / 255 is about 64.
    EXPECT_EQ(Vertices()[0].color, (Color32{0, 0, 0, 64}));
    EXPECT_EQ(Vertices()[8].color, (Color32{0, 255, 0, 128}));
    // Vertex 13 is the top left corner of the underline, vertex 8 the bottom left corner of the
    // letter.
    EXPECT_EQ(Vertices()[13].position.y, Vertices()[8].position.y) << "the underline hangs from the ink";
}

TEST_F(RichTextDrawing, ABlinkFadesOutAndInAndRests) {
    Show("#ba");
    const CanvasRenderer& renderer = Draws().at(0)->canvasRenderer();
    std::vector<float> alphas;
    for (int step = 0; step < 56; ++step) {
        world.Step(0.06f);
        alphas.push_back(renderer.GetColor().a);
    }
    // Index n holds the alpha after n + 1 steps. The blink is half gone at the 11th step, gone at
    // the 21st and about half back at the 31st; it rests at full alpha from the 43rd to the 49th
    // and is fading again at the 56th.
    EXPECT_NEAR(alphas[10], 0.5f, 0.001f);
    EXPECT_NEAR(alphas[20], 0, 0.001f);
    EXPECT_NEAR(alphas[30], 0.5f, 0.101f);
    EXPECT_THAT(std::span(alphas).subspan(42, 7), Each(1));
    EXPECT_LT(alphas.back(), 1);

    // The new text is of the same kind and key, so the renderer held above is still the one in
    // use, and its blink starts over at full alpha.
    Show("#bb");
    EXPECT_EQ(renderer.GetColor().a, 1);
}

TEST_F(RichTextDrawing, JitterGlidesAcrossItsBoxAndBack) {
    Show("<offset x=10 y=4>a#1");
    // The box is centred on the piece's own place, so a width of 10 and a height of 4 reach 5 and
    // 2 to each side. There and back takes two seconds, looked at here in quarters.
    for (const Vec3& expected : {Vec3(0, 0, 0), Vec3(5, 2, 0), Vec3(0, 0, 0), Vec3(-5, -2, 0)}) {
        StepSeconds(0.5f);
        for (const size_t draw : {0u, 1u})
            EXPECT_LT(glm::distance(Draws().at(draw)->GetTransform().LocalPosition(), expected), 0.01f);
    }
}

TEST_F(RichTextDrawing, AnimatedLinesGrowInTurnEachAtItsOwnSpeed) {
    Show("#t#l100mm#l400mmmmmmmm");
    const float first = Item(0).rect.width;
    ASSERT_EQ(Draws().at(1)->type(), DrawType::Outline);
    world.Step(0.1f);
    EXPECT_NEAR(TotalQuadWidth(Vertices(1)), 10, 0.01f);
    // "#l100" draws 100 pixels a second, hence the 10 after a tenth. This step brings the time to
    // first / 100 + 0.02: the first line is just complete, and the second has had 0.02 s at 400 a
    // second, which is 8 pixels.
    world.Step(first / 100 - 0.1f + 0.02f);
    EXPECT_NEAR(TotalQuadWidth(Vertices(1)), first + 8, 0.01f);

    StepSeconds(1);
    // A redraw after the end must show both lines whole at once.
    Label().SetRenderDirty();
    Step();
    EXPECT_NEAR(TotalQuadWidth(Vertices(1)), first + Item(1).rect.width, 0.01f);
}

TEST_F(RichTextDrawing, AnEmojiShowsItsFramesInTurn) {
    Show("#1");
    const auto& frames = SymbolTextInit::GetCartoon("1")->sprites;
    const CanvasRenderer& renderer = Draws().at(0)->canvasRenderer();
    EXPECT_EQ(TotalQuadWidth(Vertices()), 36);
    EXPECT_EQ(renderer.GetTexture(), frames[0]->texture);
    // The third picture is up after 0.6 s, and after 1.1 s in all the row has started again from
    // the first.
    StepSeconds(0.6f);
    EXPECT_EQ(renderer.GetTexture(), frames[2]->texture);
    StepSeconds(0.5f);
    EXPECT_EQ(renderer.GetTexture(), frames[0]->texture);
}

TEST_F(RichTextDrawing, AWarmFrameAllocatesNothing) {
    // At "#l1" the last line gains a pixel a second, so it is still growing while allocations are
    // counted, beside a blink, a jitter and two emoji.
    Show("#ba<offset x=4>b#1#g#t#l1<ol >slow#2");
    // The first second may allocate, as buffers reach their size; only what comes after it is
    // measured.
    StepSeconds(1);
    const uint64_t before = support::AllocationCount();
    StepSeconds(3);
    EXPECT_EQ(support::AllocationCount(), before);
}

TEST_F(RichTextDrawing, GlyphsAreFoundAgainWhenTheFontTextureIsRebuilt) {
    Show("#ffallbackA");
    Font& font = *SymbolTextInit::GetFont("fallback");
    const Vec2 before = Vertices()[0].uv;
    // Large new characters fill the texture until it has to be rebuilt, which raises the
    // generation. The font must still be at generation 0 here, or the loop ends at once and
    // nothing moves.
    for (char32_t character = U'一'; font.Generation() == 0; ++character)
        font.RequestGlyph(character, 100, FontStyle::Normal);
    Step();
    EXPECT_NE(Vertices()[0].uv, before);
    EXPECT_EQ(Vertices()[0].uv, font.FindGlyph(U'A', 20, FontStyle::Normal)->uv.Min());
}

TEST_F(RichTextDrawing, HugeTextThatOverflowsTheFontTextureSettles) {
    std::string markup = "a<size=99999>";
    for (char32_t character = U'丰'; character < U'丰' + 60; ++character) utf8::Append(markup, character);
    Show(markup);
    const int generation = Font::Default()->Generation();
    // A rebuild calls for a redraw, and a redraw that asks for too much would cause the next
    // rebuild. An unchanged generation over three frames shows that this circle has ended.
    Step(3);
    EXPECT_EQ(Font::Default()->Generation(), generation);
    // The "a" and all 60 huge characters are there, and the small letter still points at its own
    // glyph.
    ASSERT_EQ(Vertices().size(), 61u * 4);
    EXPECT_EQ(Vertices()[0].uv, Font::Default()->FindGlyph(U'a', 20, FontStyle::Normal)->uv.Min());
    EXPECT_GT(TotalQuadWidth(Vertices().subspan(4, 4)), 300);
}

TEST_F(RichTextDrawing, ACopyOfALabelHasOnlyDrawObjectsOfItsOwn) {
    Show("a#1");
    SceneObject& copy = Instantiate(Label().Owner(), Label().GetTransform().Parent());
    Step();
    // A word and an emoji make two children. Had the copy kept duplicates of the original's draw
    // objects beside its own, there would be four.
    EXPECT_EQ(copy.GetTransform().ChildCount(), 2);
    EXPECT_EQ(copy.GetComponentInChildren<Draw>()->canvasRenderer().GetMesh().Vertices().size(), 4u);
}

TEST_F(RichTextDrawing, TheShowcaseHoldsNoFaultyMarkup) {
    FolderResolver folder({support::SourceFolder() / "tests/widgets/richtext"});
    Instantiate(*folder.Find<SceneFile>("showcase.scene.json")->Roots().front());
    Step();
    // Without this, a scene whose label never parsed anything would pass the check for errors as
    // well.
    EXPECT_FALSE(Get<SymbolText>("Styles").renderCache().isEmpty());
    EXPECT_THAT(console.TakeErrors(), IsEmpty());
}

TEST_F(RichTextDrawing, ElevenDrawObjectsOfATypeAreParked) {
    SceneObject &first = SceneObject::Create("first"), &second = SceneObject::Create("second");
    std::vector<Ref<Draw>> draws;
    for (int i = 0; i < 12; ++i) draws.push_back(DrawFactory::Create(first, DrawType::Alpha));
    // The first eleven are parked and the twelfth, draws[11], is destroyed. Freeing draws[3] once
    // more is refused with an error, and draws[10] is destroyed while it is parked.
    for (const Ref<Draw>& draw : draws) DrawFactory::Free(draw);
    DrawFactory::Free(draws[3]);
    draws[10]->DestroySelf();
    Step();
    EXPECT_FALSE(draws[11]);
    // The last parked comes out first, from draws[9] down to draws[0]; the destroyed draws[10] is
    // passed over.
    for (size_t i = 10; i-- > 0;) EXPECT_EQ(DrawFactory::Create(second, DrawType::Alpha), draws[i]);
    // Draw objects are numbered through the whole run.
    const int firstNumber = std::stoi(draws[0]->Owner().Name());
    // The pool is empty now, so this one is new, and it is numbered after the twelve made above.
    // With the ten that moved over from `first` it makes eleven children.
    EXPECT_EQ(DrawFactory::Create(second, DrawType::Alpha)->Owner().Name(), std::to_string(firstNumber + 12));
    EXPECT_EQ(second.GetTransform().ChildCount(), 11);

    EXPECT_FALSE(DrawFactory::Create(first, DrawType{9}));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("already released"), "type:9 not find!"));
}

TEST_F(RichTextDrawing, AnObjectReleasedTwiceIsPooledOnce) {
    ObjectPool<std::string> pool;
    std::string &first = pool.Get(), &second = pool.Get();
    // When `first` comes back a second time it lies beneath `second`, so a look at the top of the
    // pool alone would not notice it.
    for (std::string* object : {&first, &second, &first}) pool.Release(*object);
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre("Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool.countInactive(), 2u);
    EXPECT_EQ(&pool.Get(), &second);
    EXPECT_EQ(pool.countActive(), 1u);
}

TEST(RichTextPools, WhatIsGivenBackComesOutAgainTidiedUp) {
    using Pooled = PoolData<std::string>;
    std::vector<std::string*> list{&Pooled::Get(), &Pooled::Get()};
    std::string* const last = list.back();
    *last = "used";
    // The function runs on each object before it is pooled, and the list is emptied so that nobody
    // goes on using what was given back.
    Pooled::FreeList(list, [](std::string& text) { text.clear(); });
    EXPECT_TRUE(list.empty());
    // The builder comes from the same pool, last in first out. It goes back at the end of its
    // scope, so the second round gets the same string, cleared of the "used" that the first left
    // in it.
    for (int round = 0; round < 2; ++round) {
        const PD<std::string> builder = Pool::GetSB();
        EXPECT_EQ(&builder.value, last);
        EXPECT_EQ(std::exchange(builder.value, "used"), "");
    }
}

TEST_F(RichTextDrawing, MaterialsAreMadeOnceForEachTexture) {
    const Shared<Texture> texture = Font::Default()->GetTexture();
    const Shared<Material> text = FontMaterial::Get(*Font::Default()), sprite = SpriteMaterial::Get(texture);
    EXPECT_EQ(text->shader, Shader::Find("UI/Unlit/Text Detail"));
    EXPECT_EQ(sprite->shader, Material::DefaultUi()->shader);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(FontMaterial::Get(*Font::Default()), text);
}

TEST(RichTextTweener, MethodsAndStylesShapeTheValue) {
    using enum Tweener::Method;
    using enum Tweener::Style;
    // Each row is one Update of a fresh tweener. EaseInOut is a quarter through: 0.25 - sin(π/2) /
    // 2π = 0.0908. A tweener past its end stays at 1, a duration of 0 ends at once, Loop keeps the
    // fraction of 2.25, and PingPong at 1.25 is on its way back at 0.75.
    const struct {
        Tweener::Method method;
        Tweener::Style style;
        float duration, seconds, value;
        bool isFinished;
    } cases[] = {
        {EaseInOut, Once, 2, 0.5f, 0.0908f, false},
        {EaseIn, Once, 1, 0.5f, 0.2929f, false},
        {EaseOut, Once, 1, 0.5f, 0.7071f, false},
        {BounceIn, Once, 1, 0.5f, 0.7656f, false},
        {BounceOut, Once, 1, 0.5f, 0.2344f, false},
        {BounceIn, Once, 1, 3, 1, true},
        {Linear, Once, 0, 0, 1, true},
        {Linear, Loop, 1, 2.25f, 0.25f, false},
        {Linear, PingPong, 1, 1.25f, 0.75f, false},
    };
    for (const auto& expected : cases) {
        MockFunction<void(float, bool)> listener;
        // Expects exactly one call, checked when the mock goes out of scope at the end of each
        // round.
        EXPECT_CALL(listener, Call(FloatNear(expected.value, 0.0001f), expected.isFinished));
        Tweener tweener;
        tweener.method = expected.method;
        tweener.style = expected.style;
        tweener.duration = expected.duration;
        tweener.OnUpdate = listener.AsStdFunction();
        tweener.Update(expected.seconds);
    }
}

/// Two links on one line, at x = 100 and x = 200, beside a sprite that makes the line 64 high.
class RichTextLinks : public RichTextTest {
protected:
    // Both points lie 10 pixels into their link. The line reaches down to y = 336, and its text
    // stands at the foot.
    static constexpr Vec2 kShop{110, 345}, kHelp{210, 345};

    RichTextLinks() {
        Load(400, "", R"(, "SymbolTextEvent": {})");
        Show("<sprite n=star><pos v=100>#hShop{shop}#h<pos v=200>#hHelp{help}#h");
        Get<SymbolTextEvent>("Label").OnClick.AddListener(
            [this](const Ref<NodeBase>& node) { clicks.push_back(node.As<HyperlinkNode>()->link); });
    }

    std::vector<std::string> clicks;
};

TEST_F(RichTextLinks, APressAndAReleaseOnOneLinkClickIt) {
    // Only the first and the last gesture count: the second lets go on another link, and the third
    // taps the line beyond both links.
    Tap(kShop);
    Press(kShop);
    Move(kHelp);
    Release(kHelp);
    Tap({350, 345});
    Tap(kHelp);
    EXPECT_THAT(clicks, ElementsAre("shop", "help"));
}

TEST_F(RichTextLinks, APressThatIsCancelledOrLosesItsLinkClicksNothing) {
    Press(kShop);
    InputFeed::ReleaseAll();
    Step(2);
    Press(kShop);
    // The text changes under the pressed mouse, and another link now lies at the same point.
    // Neither the old link nor the new one may take the release.
    Show("<sprite n=star><pos v=100>#hQuit{quit}#h");
    Release(kShop);
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(RichTextLinks, TheHoveredLinkChangesColourWithoutParsing) {
    // This reference turns false once its node is destroyed, so its being true at the end shows
    // that hovering did not parse the text anew.
    const Ref<NodeBase> node = Label().Nodes().front().get();
    const auto redsAt = [&](const Vec2& point) {
        InputFeed::MoveMouse(point);
        Step();
        // The first vertex belongs to "Shop" and the last to "Help"; no green in the colour marks
        // the link as hovered.
        return std::pair(Vertices(1).front().color.g == 0, Vertices(1).back().color.g == 0);
    };
    EXPECT_THAT(redsAt(kShop), Pair(true, false));
    EXPECT_THAT(redsAt(kHelp), Pair(false, true));
    EXPECT_THAT(redsAt({210, 20}), Pair(false, false));
    EXPECT_TRUE(node);
}

}  // namespace
}  // namespace QEL
