// The tags of `TextParser`.

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/render/sprite.h"
#include "widgets/richtext/color_const.h"
#include "widgets/richtext/markup_readers.h"
#include "widgets/richtext/nodes.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/text_parser.h"
#include "widgets/richtext/tools.h"

namespace QEL {

using namespace engine;

namespace {

// Treats the styles as bits: bold and italic without bold leaves italic.
FontStyle Without(FontStyle style, FontStyle part) {
    return FontStyle{static_cast<int>(style) & ~static_cast<int>(part)};
}

Color ColorOf(const TagAttributes& attributes, std::string_view name, const Color& fallback) {
    // A missing attribute becomes an empty name, which ParserColorName answers with the fallback.
    return TextParser::ParserColorName(attributes.getValueAsString(name), fallback);
}

Vec2 PairOf(const TagAttributes& attributes, std::string_view x, std::string_view y, const Vec2& fallback) {
    // Each half falls back on its own, so giving only one of the two is fine.
    return {attributes.getValueAsFloat(x, fallback.x), attributes.getValueAsFloat(y, fallback.y)};
}

/// "w" and "h", of which "t" may have one follow the other in the picture's own proportions.
Vec2 SizeOf(const TagAttributes& attributes, const Vec2& natural) {
    Vec2 size = PairOf(attributes, "w", "h", natural);
    const int fit = attributes.getValueAsInteger("t", 0);
    // For a picture of 40 by 20, "w=80 t=1" gives a height of 20 * 80 / 40 = 40, and "h=10 t=2"
    // gives a width of 20. The checks for a positive size prevent a division by zero.
    if (fit == 1 && natural.x > 0) size.y = natural.y * size.x / natural.x;
    if (fit == 2 && natural.y > 0) size.x = natural.x * size.y / natural.y;
    // Clamped last, so that a side worked out from the proportions is limited as well. A negative
    // size becomes 0.
    return {std::clamp(size.x, 0.f, Tools::kMaxLength), std::clamp(size.y, 0.f, Tools::kMaxLength)};
}

void SetSizeConfig(RectNode& node, const TagAttributes& attributes, const Vec2& natural) {
    const Vec2 size = SizeOf(attributes, natural);
    node.width = size.x;
    node.height = size.y;
}

/// The attributes that all pictures share: blink, colour and jitter.
void SetDefaultConfig(NodeBase& node, const TagAttributes& attributes) {
    // The node's present values are the fallbacks, so the node must have its style before this is
    // called.
    node.d_bBlink = attributes.getValueAsBool("b", node.d_bBlink);
    node.d_color = ColorOf(attributes, "c", node.d_color);
    for (const int axis : {0, 1}) {
        const int extent = attributes.getValueAsInteger(axis == 0 ? "x" : "y", -1);
        if (extent < 1) continue;
        // The division drops the remainder: "x=9" reaches from -4 to 4. An extent that is missing
        // or below 1 leaves its axis alone.
        const int wholeHalf = extent / 2;
        // Starts from the reach already there, so the pass for y keeps what the pass for x has
        // set.
        Vec2 reach = node.d_rectOffset.value_or(Rect()).Max();
        reach[axis] = std::min(static_cast<float>(wholeHalf), Tools::kMaxLength);
        node.d_rectOffset = Rect::FromMinMax(-reach, reach);
    }
}

Shared<Sprite> SpriteOf(const TagAttributes& attributes) {
    const std::string_view name = attributes.getValueAsString("n");
    Shared<Sprite> sprite = Tools::GetSprite(name);
    // The caller still gets null and has to leave out its node.
    if (!sprite) Console::Error(fmt::format("not find sprite:{}!", name));
    return sprite;
}

}  // namespace

Color TextParser::ParserColorName(std::string_view name, const Color& fallback) {
    if (name.empty()) return fallback;
    // After "#" the digits start at index 1; anything else is looked up as a colour's name.
    return name.front() == '#' ? Tools::ParseColor(name, 1, fallback) : ColorConst::Get(name, fallback);
}

void TextParser::Reg(const std::string& type, TagHandler fun) {
    // The closure holds this parser's address, so in a copied parser the tags would still act on
    // the first one.
    TagFuns[type] = [this, type, handler = std::move(fun)](std::string_view parameter) {
        m_attributes.Add(parameter);
        try {
            handler(type, m_attributes);
        } catch (const std::exception& failure) {
            // Faulty markup is parsed again with every change of its label, and would flood the log file.
            Console::Error(fmt::format("{}: {}", type, failure.what()));
        }
        // Reached after a caught exception too. The handlers share m_attributes, and leftovers
        // would show up in the next tag.
        m_attributes.Release();
    };
}

void TextParser::RegTag() {
    using Text = std::string_view;
    // Refers to the member, not to a local copy, so the handlers stay valid after this function
    // returns and see the style of the current parse.
    Config& style = currentConfig;
    TagFuns["color="] = [&](Text name) { style.fontColor = ParserColorName(name, style.fontColor); };
    // Returns to the colour the text began with, not to that of an enclosing tag: after red, then
    // blue, one closing tag undoes both.
    TagFuns["/color"] = [&](Text) { style.fontColor = startConfig.fontColor; };
    TagFuns["b"] = [&](Text) { style.fontStyle = style.fontStyle | FontStyle::Bold; };
    TagFuns["/b"] = [&](Text) { style.fontStyle = Without(style.fontStyle, FontStyle::Bold); };
    TagFuns["i"] = [&](Text) { style.fontStyle = style.fontStyle | FontStyle::Italic; };
    TagFuns["/i"] = [&](Text) { style.fontStyle = Without(style.fontStyle, FontStyle::Italic); };
    TagFuns["size="] = [&](Text size) {
        // The size that stays in force if the tag's own cannot be read.
        const float current = std::min(static_cast<float>(style.fontSize), Tools::kMaxLength);
        style.fontSize = static_cast<int>(Tools::stringToFloat(size, current));
    };
    TagFuns["/size"] = [&](Text) { style.fontSize = startConfig.fontSize; };
    TagFuns["/ol"] = TagFuns["/so"] = [&](Text) { style.effectType = EffectType::Null; };

    const auto add = [this](const char* name, void (TextParser::*read)(const TagAttributes&)) {
        Reg(name, [this, read](Text, const TagAttributes& attributes) { (this->*read)(attributes); });
    };
    // These names end in a space, so a bare "sprite" without attributes is not found and is logged
    // as unknown.
    add("sprite ", &TextParser::SpriteTag);
    add("face ", &TextParser::FaceTag);
    add("RectSprite ", &TextParser::RectSpriteTag);
    add("hy ", &TextParser::HyperlinkTag);
    add("pos ", &TextParser::PositionTag);
    add("ol ", &TextParser::OutlineTag);
    add("so ", &TextParser::OutlineTag);
    add("offset ", &TextParser::OffsetTag);
}

void TextParser::TagParam(std::string_view name, std::string_view parameter) {
    // The map compares transparently, so the view needs no copy. The caller steps past the tag
    // whether or not it is found.
    const auto found = TagFuns.find(name);
    if (found == TagFuns.end())
        return Console::Error(fmt::format("tag:{} param:{} not find!", name, parameter));
    found->second(parameter);
}

void TextParser::SpriteTag(const TagAttributes& attributes) {
    const Shared<Sprite> sprite = SpriteOf(attributes);
    // Checked before a node is created, so an unknown sprite leaves nothing in the list.
    if (!sprite) return;
    SpriteNode& node = CreateStyledNode<SpriteNode>();
    node.sprite = sprite;
    // The sprite's own size stands in for a missing "w" or "h".
    SetSizeConfig(node, attributes, sprite->rect.Size());
    SetDefaultConfig(node, attributes);
}

void TextParser::FaceTag(const TagAttributes& attributes) {
    const Shared<const Cartoon> cartoon = Tools::GetCartoon(attributes.getValueAsString("n"));
    if (!cartoon) return;
    CartoonNode& node = CreateStyledNode<CartoonNode>();
    // Must come before the size is set, since the node's width and height are read next as the
    // natural size.
    node.Show(cartoon);
    SetSizeConfig(node, attributes, {node.width, node.height});
    SetDefaultConfig(node, attributes);
}

void TextParser::RectSpriteTag(const TagAttributes& attributes) {
    const Shared<Sprite> sprite = SpriteOf(attributes);
    if (!sprite) return;
    RectSpriteNode& node = CreateStyledNode<RectSpriteNode>();
    // Only the size is clamped; the corner may be negative and defaults to 0, 0.
    const Vec2 corner = PairOf(attributes, "px", "py", {}), size = SizeOf(attributes, sprite->rect.Size());
    node.sprite = sprite;
    node.rect = {corner.x, corner.y, size.x, size.y};
    SetDefaultConfig(node, attributes);
}

void TextParser::HyperlinkTag(const TagAttributes& attributes) {
    // The link starts in the current style, and the attributes below override it one at a time,
    // for this node only.
    HyperlinkNode& node = CreateStyledNode<HyperlinkNode>();
    node.text = attributes.getValueAsString("t");
    node.link = attributes.getValueAsString("l");
    node.d_fontSize = attributes.getValueAsInteger("fs", node.d_fontSize);
    // -1 stands for a missing "ft" and is no real style; the check below is what keeps the node's
    // own style then.
    const FontStyle style{attributes.getValueAsInteger("ft", -1)};
    if (HasStyle(FontStyle::BoldAndItalic, style)) node.d_fontStyle = style;
    // Looked up only if named, so a link without "fn" keeps the current font.
    if (attributes.exists("fn")) node.d_font = Tools::GetFont(attributes.getValueAsString("fn"));
    node.d_color = ColorOf(attributes, "fc", node.d_color);
    node.hoveColor = ColorOf(attributes, "fhc", node.hoveColor);
    node.d_bUnderline = attributes.getValueAsBool("ul", node.d_bUnderline);
    node.d_bStrickout = attributes.getValueAsBool("so", node.d_bStrickout);
}

void TextParser::PositionTag(const TagAttributes& attributes) {
    // Created without a style: it gets the owner and the anchor, but SetConfig is not called.
    SetPosNode& node = CreateNode<SetPosNode>();
    node.d_value = attributes.getValueAsFloat("v", 0);
    node.type = TypePosition{attributes.getValueAsInteger("t", 0)};
}

void TextParser::OutlineTag(const TagAttributes& attributes) {
    // No node is made here. The outline applies to the text that follows, until "/ol" or "/so";
    // the text before was saved when the tag was read.
    currentConfig.effectType = EffectType::Outline;
    currentConfig.effectColor = ColorOf(attributes, "c", kBlack);
    currentConfig.effectDistance = PairOf(attributes, "x", "y", {1, 1});
}

void TextParser::OffsetTag(const TagAttributes& attributes) {
    const Vec2 extent = PairOf(attributes, "x", "y", {});
    // One positive extent is enough: "x=10" alone gives -5 to 5 across and 0 in height. With
    // neither, the earlier offset stays.
    if (extent.x > 0 || extent.y > 0)
        currentConfig.offsetRect = Rect::FromMinMax(-extent / 2.f, extent / 2.f);
}

}  // namespace QEL
