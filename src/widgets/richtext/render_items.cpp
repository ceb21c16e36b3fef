/*
 * Works out where each placed piece of a label lies and turns it into geometry. Text and sprites
 * write quads into the builder they are given, while cartoons and growing lines go to the owner's
 * draw objects. A text baseline can depend on the ink of its whole line, so `OnLineYCheck` must
 * have run for all items of a line before `Render`. Positions are found in layout space, and
 * `Surface::ToLocal` brings them into the label's own.
 */
#include "widgets/richtext/render_items.h"

#include <glm/common.hpp>

#include "engine/core/utf8.h"
#include "engine/render/sprite.h"
#include "widgets/richtext/animated_draws.h"
#include "widgets/richtext/font_cache.h"
#include "widgets/richtext/line_flow.h"
#include "widgets/richtext/owner.h"
#include "widgets/richtext/pools.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/tools.h"
#include "widgets/richtext/vertex_effects.h"

namespace QEL {

using engine::Color32;
using engine::Rect;
using engine::Vec2;
using engine::VertexBuilder;

namespace {

constexpr float kLinePixels = 2;

// The item is emptied before the pool gets it, so that no pooled item keeps a sprite or cartoon
// alive.
template <class T>
void Recycle(T& item) {
    item = {};
    PoolData<T>::Free(item);
}

/// Calls `visit` with the box and the texture coordinates of each character that the font has. Boxes are in
/// pixels from the start of the baseline.
template <class Visit>
void ForEachGlyph(const TextNode& node, std::string_view text, const Surface& surface, const Visit& visit) {
    const int size = FontCache::PixelSize(node.d_fontSize, surface.pixelsPerUnit);
    // At 96 pixels with a limit of 48, the glyph of 48 is fetched and its box doubled. Advances
    // still come from the metrics for 96, so the limit costs sharpness but does not move the
    // characters.
    const int glyphSize = std::min(size, surface.maxGlyphSize);
    const float scale = static_cast<float>(size) / static_cast<float>(glyphSize);
    FontCache& metrics = FontCache::Of(node.d_font, size, node.d_fontStyle);
    Vec2 pen;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t character = engine::utf8::Next(text, offset);
        const engine::Glyph* glyph = node.d_font->FindGlyph(character, glyphSize, node.d_fontStyle);
        if (!glyph) glyph = node.d_font->RequestGlyph(character, glyphSize, node.d_fontStyle);
        // A character without a glyph does not move the pen either, so it leaves no gap.
        if (!glyph) continue;
        visit(Rect::FromMinMax(pen + Vec2(glyph->minX, glyph->minY) * scale,
                               pen + Vec2(glyph->maxX, glyph->maxY) * scale),
              glyph->uv);
        pen.x += static_cast<float>(metrics.GetAdvance(character));
    }
}

/// The share of a line's spare height that lies above the node.
float ShareAbove(const NodeBase& node) {
    const LineAlignment alignment = node.EffectiveLineAlignment();
    return alignment == LineAlignment::Bottom ? 1 : alignment == LineAlignment::Center ? 0.5f : 0;
}

}  // namespace

Vec2 Surface::ToLocal(const Vec2& point) const {
    return Tools::LB2LT(point + offset, height);
}

void Piece::OnMouseEnter() const {
    if (node) node->onMouseEnter();
}

void Piece::OnMouseLevel() const {
    if (node) node->onMouseLeave();
}

Vec2 BaseData::GetStartLeftBottom(float) const {
    const float spare = line ? line->size.y - rect.height : 0;
    return Tools::LT2LB(rect.Min(), rect.height + spare * ShareAbove(*node));
}

void TextData::Render(VertexBuilder& vertices, const Surface& surface) const {
    const TextNode& run = Node();
    if (!IsVisible(run.currentColor())) return;
    const Color32 color = Color32::From(run.currentColor());
    const float unitsPerPixel = 1 / surface.pixelsPerUnit;
    // Glyphs are sharp only on whole pixels.
    const Vec2 pen = glm::round(surface.ToLocal(GetStartLeftBottom(unitsPerPixel)) * surface.pixelsPerUnit);

    // Glyphs and static lines gather here first, so that the effect covers both. The buffer
    // outlives the call, hence the clearing.
    static VertexBuilder shape;
    shape.Clear();
    float bottom = std::numeric_limits<float>::max(), top = -bottom;
    ForEachGlyph(run, text, surface, [&](const Rect& box, const Rect& uv) {
        const Rect area =
            Rect::FromMinMax((pen + box.Min()) * unitsPerPixel, (pen + box.Max()) * unitsPerPixel);
        // A glyph without width adds no quad but still counts towards the extent, so a run of such
        // glyphs alone can be underlined. Without any glyph, `bottom` stays above `top` and no
        // line is added.
        if (box.width > 0) shape.AddQuad(area, uv, color);
        bottom = std::min(bottom, area.y);
        top = std::max(top, area.Max().y);
    });
    if (bottom <= top) AddLines(shape, pen.x * unitsPerPixel, bottom, top, unitsPerPixel);
    Effect::Apply(vertices, shape, run);
}

void TextData::AddLines(VertexBuilder& shape, float left, float bottom, float top,
                        float unitsPerPixel) const {
    TextNode& run = Node();
    // A growing line takes precedence over a static one and goes to the owner instead of `shape`,
    // so the effect applied to `shape` does not cover it.
    const auto add = [&](float y, bool isStatic, bool grows) {
        const engine::Glyph* solid = isStatic || grows ? run.GetLineCharacterInfo() : nullptr;
        if (!solid) return;
        const Vec2 start(left, y), uv = solid->uv.Center();
        const float thickness = kLinePixels * unitsPerPixel;
        if (!grows) return Tools::AddLine(shape, start, uv, rect.width, thickness, run.currentColor());
        run.owner->AddGrowingLine(
            {run, start, rect.width, thickness, run.currentColor(), uv, run.d_dynSpeed});
    };
    add(bottom, run.d_bUnderline, run.d_bDynUnderline);
    add((top + bottom) / 2 + unitsPerPixel, run.d_bStrickout, run.d_bDynStrickout);
}

Vec2 TextData::GetStartLeftBottom(float unitsPerPixel) const {
    const bool hasInk = line->minY <= line->maxY;
    if (!hasInk || node->EffectiveLineAlignment() == LineAlignment::Default)
        return BaseData::GetStartLeftBottom(unitsPerPixel);
    const float spare = line->size.y - (line->maxY - line->minY) * unitsPerPixel;
    return {rect.x, rect.y + line->maxY * unitsPerPixel + spare * ShareAbove(*node)};
}

void TextData::OnLineYCheck(const Surface& surface) const {
    ForEachGlyph(Node(), text, surface, [&](const Rect& box, const Rect&) {
        line->minY = std::min(line->minY, box.y);
        line->maxY = std::max(line->maxY, box.Max().y);
    });
}

void TextData::OnAlignByGeometry(Vec2& inset, const Surface& surface) const {
    bool beginsLine = rect.x == 0;
    float top = 0;
    ForEachGlyph(Node(), text, surface, [&](const Rect& box, const Rect&) {
        // Only the first glyph of a run that begins its line sets the horizontal inset.
        if (std::exchange(beginsLine, false)) inset.x = box.x / surface.pixelsPerUnit;
        top = std::max(top, box.Max().y);
    });
    if (top > 0) inset.y = std::max(inset.y, line->size.y - top / surface.pixelsPerUnit);
}

void TextData::Release() {
    Recycle(*this);
}

TextNode& TextData::Node() const {
    return static_cast<TextNode&>(*node);
}

void SpriteData::Render(VertexBuilder& vertices, const Surface& surface) const {
    if (!IsVisible(node->d_color)) return;
    const Vec2 corner = surface.ToLocal(GetStartLeftBottom(1));
    vertices.AddQuad({corner.x, corner.y, rect.width, rect.height}, sprite->OuterUv(),
                     Color32::From(node->d_color));
}

void SpriteData::Release() {
    Recycle(*this);
}

void CartoonData::Render(VertexBuilder&, const Surface& surface) const {
    if (!IsVisible(node->d_color)) return;
    // Cartoons with the same key share one draw object, so each item writes the settings again and
    // adds its own place.
    auto& draw =
        static_cast<CartoonDraw&>(node->owner->GetDraw(DrawType::Cartoon, node->KeyOf(cartoon.get())));
    draw.cartoon = cartoon;
    draw.SetOpenAlpha(node->d_bBlink);
    draw.SetOpenOffset(node->d_rectOffset.has_value());
    if (node->d_rectOffset) draw.Set(*node->d_rectOffset);
    draw.Add(surface.ToLocal(GetStartLeftBottom(1)), rect.width, rect.height, node->d_color);
}

void CartoonData::Release() {
    Recycle(*this);
}

}  // namespace QEL
