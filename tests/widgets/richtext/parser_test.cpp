/*
 * Checks what rich text markup turns into by writing the parsed nodes as one line of text and
 * comparing it with the expected line. Expect hands each markup to Parse, which runs the parser
 * from the fixture's start style and joins the nodes' descriptions with " | ". Describe gets the
 * node's kind from KindOf and adds a note where the node departs from that style, so an unstyled
 * run reads as just its quoted text. The last three tests also touch the log, named colours, a
 * font provider or the registered emoji, so the order of their steps matters.
 */
#include "engine/core/errors.h"
#include "engine/render/sprite.h"
#include "rich_text_test.h"
#include "widgets/richtext/color_const.h"
#include "widgets/richtext/nodes.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/text_parser.h"
#include "widgets/richtext/tools.h"

namespace QEL {
namespace {

using namespace engine;
using testing::ElementsAre;

// Opaque colours leave the alpha out: {0, 0, 1, 1} reads "0000ff", while a half-clear green keeps
// all eight digits, "00ff0080".
std::string Hex(const Color& color) {
    const Color32 c = Color32::From(color);
    return fmt::format("{:02x}{:02x}{:02x}{}", c.r, c.g, c.b, c.a == 255 ? "" : fmt::format("{:02x}", c.a));
}

// The text is built by the caller even when the note does not apply, so callers must guard null
// pointers inside the argument itself.
std::string Note(bool applies, const std::string& note) {
    return applies ? " " + note : "";
}

template <class Enum>
std::string Numbered(const char* name, Enum value) {
    return name + std::to_string(static_cast<int>(value));
}

std::string TextOf(const TextNode& run) {
    // Null for a run that is not a link. The tests on link and d_font below are repeated inside
    // the arguments because those are evaluated in either case.
    const auto* link = dynamic_cast<const HyperlinkNode*>(&run);
    return "'" + run.text + "'" + (link ? "->" + link->link : "") +
           Note(link && Hex(link->hoveColor) != "ff0000", link ? "hover" + Hex(link->hoveColor) : "") +
           Note(run.d_font != Font::Default(), run.d_font ? run.d_font->Name() : "nofont") +
           Note(run.d_fontSize != 20, Numbered("size", run.d_fontSize)) +
           Note(HasStyle(run.d_fontStyle, FontStyle::Bold), "bold") +
           Note(HasStyle(run.d_fontStyle, FontStyle::Italic), "italic") + Note(run.d_bUnderline, "under") +
           Note(run.d_bStrickout, "strike") + Note(run.d_bDynUnderline, "under~") +
           Note(run.d_bDynStrickout, "strike~") +
           Note(run.d_dynSpeed != 320, Numbered("speed", run.d_dynSpeed)) +
           Note(run.effectType == EffectType::Outline,
                fmt::format("outline{}/{},{}", Hex(run.effectColor), run.effectDistance.x,
                            run.effectDistance.y));
}

std::string KindOf(const NodeBase& node) {
    const std::string size = fmt::format("{}x{}", node.getWidth(), node.getHeight());
    // Text is told apart first, and TextOf then separates links from plain runs. Text and lines
    // leave out their size.
    if (const auto* run = dynamic_cast<const TextNode*>(&node)) return TextOf(*run);
    if (const auto* box = dynamic_cast<const SpriteNode*>(&node)) return box->sprite->Name() + size;
    if (const auto* box = dynamic_cast<const CartoonNode*>(&node))
        return "emoji" + box->cartoon->name + ":" + size;
    if (const auto* placed = dynamic_cast<const RectSpriteNode*>(&node))
        return fmt::format("{}{}@{},{}", placed->sprite->Name(), size, placed->rect.x, placed->rect.y);
    if (const auto* move = dynamic_cast<const SetPosNode*>(&node))
        return fmt::format("{}={}", Numbered("pos", move->type), move->d_value);
    // Whatever matched none of the casts is reported as a gap with its size.
    return dynamic_cast<const LineNode*>(&node) ? "line" : "gap" + size;
}

/// The node, with all in which it differs from the starting style; "$" ends a line.
std::string Describe(const NodeBase& node) {
    // The offset's numbers are formatted even when there is none, so an empty Rect stands in.
    // Adding 0 below turns a negative zero into plain zero, which would otherwise print as "-0".
    const Rect box = node.d_rectOffset.value_or(Rect());
    return KindOf(node) + Note(node.d_color != kWhite, Hex(node.d_color)) + Note(node.d_bBlink, "blink") +
           Note(node.d_rectOffset.has_value(),
                fmt::format("jitter{},{},{},{}", box.x + 0, box.y + 0, box.Max().x, box.Max().y)) +
           Note(node.formatting != Anchor::Null, Numbered("anchor", node.formatting)) +
           Note(node.lineAlignment != LineAlignment::Default, Numbered("align", node.lineAlignment)) +
           Note(node.isNewLine(), "$");
}

class RichTextMarkup : public RichTextTest {
protected:
    // The label must be loaded first, since Parse passes it to the parser. Font, size 20 and speed
    // 320 are the values that TextOf leaves unmentioned; change one here and it must change there
    // too.
    RichTextMarkup() {
        Load();
        start.font = Font::Default();
        start.fontSize = 20;
        start.dyncSpeed = 320;
    }

    std::string Parse(std::string_view markup) {
        NodeList nodes;
        parser.parser(Label(), markup, start, nodes);
        std::string all;
        for (const auto& node : nodes) all += (all.empty() ? "" : " | ") + Describe(*node);
        return all;
    }

    void Expect(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) {
        // A mismatch prints the markup that caused it, and the remaining cases still run.
        for (const auto& [markup, nodes] : cases) EXPECT_EQ(Parse(markup), nodes) << markup;
    }

    TextParser parser;
    Config start;
};

// Digits are taken up to a limit, and the rest is text: "#s123" gives size 12 and a '3'. Seven hex
// digits colour by the first six and swallow the seventh. Neighbouring text of equal style becomes
// one run, as with 'bc'. Anchor and alignment codes also reach the text just before them: "a#w2"
// anchors the 'a'.
TEST_F(RichTextMarkup, CodesChangeTheStyle) {
    Expect({
        {"a#R#Rb#Gc#Bd#Ke#Yf#Wg",
         "'a' | 'b' ff0000 | 'c' 00ff00 | 'd' 0000ff | 'e' 000000 | 'f' ffeb04 | 'g'"},
        {"#c102030x#c10203040y#c1020304z", "'x' 102030 | 'y' 10203040 | 'z' 102030"},
        {"#[R]a#c[teal]b#[Teal]c", "'a' ff3d38 | 'bc' 008080"},
        {"#ba#ub#ec#b#u#e#td#m#l99999e#l0f",
         "'a' blink | 'b' under blink | 'c' under strike blink | "
         "'d' under~ | 'ef' under~ strike~ speed99999"},
        {"#d2a#d3b#d4c#d1d#d5", "'a' bold | 'b' italic | 'c' bold italic | 'd5'"},
        {"#s123#s1.9x", "'3' size12 | 'x' size1"},
        {"#ffallbackXY#fdefault!", "'XY' fallback | '!'"},
        {"#R#ua#gb", "'a' under ff0000 | 'b'"},
        {"#ua#nb#Rc#nd", "'ab' under | 'c' under ff0000 | 'd'"},
        {"a#w2b#w4#a1", "'a' anchor4 | 'b4' anchor4 align0"},
    });
}

// A line break marks the node before it, and an empty line gets a node of its own. "#x12.55b"
// keeps one decimal, so the gap is 12.5 and '5b' stays text; a gap of 0 adds no node. "#y" closes
// the line before it and the one it makes. "#123" finds emoji 1 and leaves '23', and a number
// without an emoji stays as text.
TEST_F(RichTextMarkup, CodesInsertBreaksGapsAndEmoji) {
    Expect({
        {"x\n\ny#r", "'x' $ | line $ | 'y' $"},
        {"\n#1\n", "line $ | emoji1:38x36 $"},
        {"a#x12.55b#x0c", "'a' | gap12.5x0.01 | '5bc'"},
        {"#y5a#y7b#z9", "gap0.001x5 $ | 'a' $ | gap0.001x7 $ | 'b' | gap0.001x9"},
        {"#123#002#9", "emoji1:38x36 | '23' | emoji2:38x36 | '9'"},
    });
}

// Nothing here is logged as a result to check; the text that survives is the result. A doubled "#"
// gives one, an unknown code loses only its "#", and bytes that are not UTF-8 become U+FFFD. A
// link left open still yields a link, with an empty target.
TEST_F(RichTextMarkup, MalformedCodesDegradeToText) {
    Expect({
        {"", ""},
        {"##R#Q#", "'#RQ'"},
        {"#sx#l#x#fnone#c", "'sxlxfnonec'"},
        {"#[red #hopen a<b", "'[red hopen a<b'"},
        {"#c12x#w", "'x'"},
        {"#汉\xff\xe6", "'汉\ufffd\ufffd'"},
        {"a<b<c#[d#[e", "'a<b<c[d[e'"},
        {"#[x#[red]y<b>z<w#[blue]<i", "'y' | 'z<w' bold | '<i' bold 0000ff"},
        {"#h#c[#c[blue]a#c[b#h", "'a[b'->"},
    });
}

// One link is one node, so codes inside it style the whole text, wherever they stand, and end with
// it: 'z' is plain again. Here "#s1234" takes three digits, giving size 123 and a '4', where
// outside a link it takes two. Tags within a "#h" link, and codes within the t of a "hy" tag,
// remain text.
TEST_F(RichTextMarkup, LinksHaveOneStyleAndCodesOfTheirOwn) {
    Expect({
        {"a#hGo{{to}shop}#hb", "'a' | 'Go'->toshop | 'b'"},
        {"#hGo{x#h#h#h", "'Go{x'->"},
        {"#ha#G#u#e#s1234###q<b>{l}#hz", "'a4#q<b>'->l size123 under strike 00ff00 | 'z'"},
        {"#R#u#h#n#c[blue]#ffallback#h", "''-> fallback 0000ff"},
        {"#R#h#Px#sy#h", "'xsy'->"},
        {"<hy t=#Rgo l=a?b=c fs=30 ft=2 fn=fallback fc=lime fhc=#0000ff ul=TRUE so=2>",
         "'#Rgo'->a?b=c hover0000ff fallback size30 italic under strike 00ff00"},
        {"#u<hy t=a ft=7 fn=none ul=false>", "'a'-> nofont"},
    });
}

// Bold and italic close independently, so they may overlap. A single "</color>" or "</size>"
// returns to the starting value, however many were opened. A size that is not a number is ignored,
// and 1e30 is held to 100000. An offset is spread evenly about zero: x=4 y=1 runs from -2,-0.5 to
// 2,0.5. Of two equal attributes the last counts, as h=8 shows.
TEST_F(RichTextMarkup, TagsChangeTheStyleAndInsertNodes) {
    Expect({
        {"<b>a<i>b</b>c</i>d", "'a' bold | 'b' bold italic | 'c' italic | 'd'"},
        {"<color=red>a<color=#00ff0080>b<color=nosuch>c</color>d",
         "'a' ff0000 | 'b' 00ff0080 | 'c' 00ff0080 | 'd'"},
        {"<size=31.9>a<size=nan>b<size=1e30>c</size>d", "'a' size31 | 'b' size31 | 'c' size100000 | 'd'"},
        {"<ol >a<so c=red x=2 y=3>b</so>c", "'a' outline000000/1,1 | 'b' outlineff0000/2,3 | 'c'"},
        {"<offset x=0 y=0>a<offset x=4 y=1>b", "'a' | 'b' jitter-2,-0.5,2,0.5"},
        {"<sprite n=star><sprite n=star w=20 t=1><sprite n=coin w=9 h=5 h=8 t=2><sprite n=star w=-4>",
         "star64x64 | star20x20 | coin8x8 | star0x64"},
        {"<face n=2 h=18 t=2 b=1 c=red x=5><face n=none>", "emoji2:20x18 ff0000 blink jitter-2,0,2,0"},
        {"<RectSprite n=heart w=30 t=1 px=4 py=6>", "heart30x30@4,6"},
        {"#R<pos v=0.5 t=1>", "pos1=0.5"},
    });
}

TEST_F(RichTextMarkup, FaultsAreLoggedAndParsingGoesOn) {
    // The name includes the space that ends it in the markup, which is why the log reads "fail :
    // broken".
    parser.Reg("fail ", [](std::string_view, const TagAttributes&) { throw ArgumentError("broken"); });
    // The unknown tag, the missing sprite and the throwing handler each add no node, yet 'b' and
    // 'c' survive. The doubled space spoils only the attribute after it, so the star keeps its
    // width of 64.
    EXPECT_EQ(Parse("a<no x=1>b<sprite n=moon><sprite n=star  w=3><fail x=1>c"),
              "'a' | 'b' | star64x64 | 'c'");
    // Without a starting font the parser yields no nodes. This comes last because the log is
    // compared as a whole, in the order of the faults.
    start.font = nullptr;
    EXPECT_EQ(Parse("a"), "");
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre("tag:no  param:x=1 not find!", "not find sprite:moon!", "error param!",
                            "fail : broken", "TextParser pFont == null"));
}

TEST_F(RichTextMarkup, TheGameCanAddTagsColoursAndProviders) {
    Color read;
    parser.Reg("tint ", [&](std::string_view, const TagAttributes& attributes) {
        read = attributes.getValueAsColor("c", kBlack);
    });
    // The named colours are static and outlive this test, so the old red is kept to be put back.
    const Color red = ColorConst::Get("red", kBlack);
    ColorConst::Set("red", {0, 0, 1, 1});
    // The provider decides alone: it knows one name, so "#fdefault", which works elsewhere, is now
    // left as text. The name ends where the provider finds a font, leaving the second character as
    // the run's text.
    Tools::s_get_font = [](std::string_view name) {
        return name == "楷" ? SymbolTextInit::GetFont("fallback") : nullptr;
    };
    EXPECT_EQ(Parse("<tint c=ff8000>#[red]#fdefault#f楷书"), "'fdefault' 0000ff | '书' fallback 0000ff");
    EXPECT_EQ(Hex(read), "ff8000");
    // Reached even if a check above fails, since EXPECT does not leave the test.
    ColorConst::Set("red", red);
}

// The null sprite is passed over, and the first emoji "7" wins: its width of 10 gives a node 12
// wide, where the second would give 22. Emoji "1" from the fixture is gone, so a later Begin
// replaces the earlier registry and does not add to it.
TEST_F(RichTextMarkup, TheFirstOfTwoNamesIsRegistered) {
    const auto registry = ReadTemplate(R"({"name": "Registry", "components": {"SymbolTextInit": {
        "sprites": [null], "cartoons": [{"name": "7", "width": 10}, {"name": "7", "width": 20}]}}})");
    registry->Root().GetComponent<SymbolTextInit>()->Begin();
    std::vector<Shared<const Cartoon>> all;
    Tools::GetAllCartoons(all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(Parse("#7#1"), "emoji7:12x0 | '1'");

    // This must precede GetDefaultFont: with no fonts registered the name finds nothing, but after
    // that call it gives the default font.
    EXPECT_EQ(Tools::GetFont("fallback"), nullptr);
    Tools::GetDefaultFont();
    EXPECT_EQ(Tools::GetFont("fallback"), Font::Default());
}

}  // namespace
}  // namespace QEL
