/*
 * Measures a run of text, places its words in lines and passes the placed fragments on for
 * drawing. SetConfig has to supply font and size before fill, which measures in pixels, converts
 * to layout units and leaves the total for getWidth and getHeight. A link under the pointer only
 * flips a flag that currentColor reads, and then asks its owner to draw again.
 */
#include "widgets/richtext/text_node.h"

#include "widgets/richtext/element_segment.h"
#include "widgets/richtext/font_cache.h"
#include "widgets/richtext/line_flow.h"
#include "widgets/richtext/owner.h"
#include "widgets/richtext/render_cache.h"

namespace QEL {

void TextNode::SetConfig(const Config& config) {
    NodeBase::SetConfig(config);
    d_font = config.font;
    d_fontSize = config.fontSize;
    d_fontStyle = config.fontStyle;
    d_bUnderline = config.isUnderline;
    d_bStrickout = config.isStrickout;
    d_bDynUnderline = config.isDyncUnderline;
    d_bDynStrickout = config.isDyncStrickout;
    d_dynSpeed = config.dyncSpeed;
    effectType = config.effectType;
    effectColor = config.effectColor;
    effectDistance = config.effectDistance;
}

void TextNode::fill(LineFlow& flow) {
    // Cleared first, so a run without font or text measures zero instead of keeping its last size.
    // Such a run can still end its line.
    m_size = {};
    if (d_font && !text.empty()) FillWords(flow);
    if (isNewLine()) flow.BreakLine();
}

void TextNode::FillWords(LineFlow& flow) {
    const float pixelsPerUnit = flow.PixelsPerUnit();
    FontCache& metrics = FontCache::Of(d_font, FontCache::PixelSize(d_fontSize, pixelsPerUnit), d_fontStyle);
    const FontWidth widthOf = [&metrics, pixelsPerUnit](char32_t character) {
        // Advances come in pixels: 30 pixels at 2 pixels per unit make 15 units.
        return static_cast<float>(metrics.GetAdvance(character)) / pixelsPerUnit;
    };
    m_size.y = static_cast<float>(metrics.GetLineHeight()) / pixelsPerUnit;

    // Shared by all text nodes to reuse its storage, so it must be cleared first and not be
    // refilled while the loop below reads it.
    static std::vector<Element> elements;
    elements.clear();
    const ElementSegment* words = owner->elementSegment();
    words ? words->Segment(text, elements, widthOf) : SegmentCharacters(text, elements, widthOf);
    for (const Element& element : elements) {
        flow.PlaceWord(*this, element, widthOf);
        // The width adds up the words as if they stood on one line, wherever the flow wraps them.
        m_size.x += element.totalWidth;
    }
}

void TextNode::render(RenderCache& cache, const Fragment& fragment) {
    cache.cacheText(fragment.line, *this, fragment.text, fragment.rect);
}

const engine::Glyph* TextNode::GetLineCharacterInfo() const {
    // Needs a font. Size and style are fixed, so nodes that share a font ask for the same glyph
    // whatever their own style.
    return d_font->RequestGlyph(U'_', 20, engine::FontStyle::Bold);
}

void HyperlinkNode::SetEntered(bool isEnter) {
    m_isEnter = isEnter;
    owner->SetRenderDirty();
}

}  // namespace QEL
