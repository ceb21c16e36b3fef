/*
 * Implements how pictures, gaps, breaks and pen moves take their place in a LineFlow and later
 * hand their boxes to a RenderCache. Layout comes first, as render works from the fragments it
 * made.
 */
#include "widgets/richtext/nodes.h"

#include <cmath>

#include "widgets/richtext/font_cache.h"
#include "widgets/richtext/line_flow.h"
#include "widgets/richtext/render_cache.h"
#include "widgets/richtext/symbol_text_init.h"

namespace QEL {

void SpriteNode::render(RenderCache& cache, const Fragment& fragment) {
    cache.cacheSprite(fragment.line, *this, sprite, fragment.rect);
}

void CartoonNode::Show(const engine::Shared<const Cartoon>& emoji) {
    cartoon = emoji;
    width = static_cast<float>(emoji->width);
    height = static_cast<float>(emoji->height);
}

// Show must have set the emoji before this is asked.
float CartoonNode::getWidth() const {
    return std::trunc(width + cartoon->space);
}

void CartoonNode::render(RenderCache& cache, const Fragment& fragment) {
    engine::Rect box = fragment.rect;
    // Takes the space off again, half on each side: an emoji 24 wide with a space of 4 is placed
    // as 28 and drawn 24 wide, 2 further right.
    box.x += cartoon->space / 2;
    box.width -= cartoon->space;
    cache.cacheCartoon(fragment.line, *this, cartoon, box);
}

void RectSpriteNode::fill(LineFlow& flow) {
    flow.Pin(*this, rect);
}

void RectSpriteNode::render(RenderCache& cache, const Fragment& fragment) {
    cache.cacheSprite(nullptr, *this, sprite, fragment.rect);
}

void LineNode::SetConfig(const Config& config) {
    NodeBase::SetConfig(config);
    font = config.font;
    fs = config.fontStyle;
    fontSize = config.fontSize;
}

void LineNode::fill(LineFlow& flow) {
    const int size = FontCache::PixelSize(fontSize, flow.PixelsPerUnit());
    // The font measures in pixels, so the height is divided back into layout units: 48 pixels at 2
    // per unit are 24.
    m_height = static_cast<float>(FontCache::Of(font, size, fs).GetLineHeight()) / flow.PixelsPerUnit();
    flow.BreakLine(m_height);
}

void SetPosNode::fill(LineFlow& flow) {
    if (type == TypePosition::Absolute) flow.MoveTo(d_value);
    if (type == TypePosition::Relative) flow.MoveTo(d_value * flow.MaxWidth());
    // The base places a box without width at the new pen position, which also honors a line break
    // set on this node.
    NodeBase::fill(flow);
}

void XSpaceNode::fill(LineFlow& flow) {
    // The break replaces the gap together with the node's own line end, so the line is broken
    // once, not twice.
    flow.Fits(d_offset) ? NodeBase::fill(flow) : flow.BreakLine();
}

}  // namespace QEL
