/*
 * Breaks a text into lines for a font and a box, and turns those lines into textured quads. `Set`
 * must come first: it fills the characters, then finds and adds one line after another, leaving
 * the lines and the total size that the other methods read. Inside, lengths are screen pixels, and
 * they are converted from and to canvas units where settings, boxes and quads cross the border.
 * `AddQuads` has the font prepare the glyphs, places the block in its area and walks the lines
 * once more to emit them.
 */
#include "engine/ui/text_layout.h"

#include <limits>

#include <glm/common.hpp>

#include "engine/core/utf8.h"
#include "engine/ui/vertex_builder.h"

namespace engine {
namespace {

/// Pixels by which a text may exceed its box, so that one sized to fit exactly does not wrap by rounding.
constexpr float kTolerance = 0.05f;
// A tab is a fixed advance, not a jump to the next tab stop.
constexpr int kSpacesPerTab = 4;

constexpr std::u32string_view kNeverStartsLine = U",.:;!?)]}%’”…、。〉》」』】！％），：；？";
constexpr std::u32string_view kNeverEndsLine = U"([{‘“〈《「『【（";

// The no-break space U+00A0 is left out, so it offers no break of its own.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u3000';
}

// Covers kana, Chinese characters and the full-width and half-width forms. Hangul syllables, from
// U+AC00 on, lie outside, so Korean words hold together as Latin ones do.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           c >= 0x20000;
}

// Earlier tests win. A run of spaces breaks only after its last one, even before a comma, while
// punctuation overrules hyphens and ideographs: `well-known` may break after the hyphen, but
// nothing parts an ideograph from a following `。`.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    if (kNeverStartsLine.find(after) != std::u32string_view::npos) return false;
    if (kNeverEndsLine.find(before) != std::u32string_view::npos) return false;
    return before == U'-' || IsIdeographic(before) || IsIdeographic(after);
}

}  // namespace

void TextLayout::Set(Font& font, std::string_view text, const TextSettings& settings) {
    m_font = &font;
    m_settings = settings;
    m_characters.clear();
    m_lines.clear();
    m_size = {};
    m_brokeWord = false;

    const TextStyle style{Color32::From(settings.color), settings.fontStyle};
    if (settings.markup) {
        ParseMarkup(text, style, m_characters);
    } else {
        for (size_t offset = 0; offset < text.size();)
            m_characters.push_back({utf8::Next(text, offset), style});
    }

    float top = 0;
    size_t begin = 0;
    // Runs at least once, so an empty text still gets one line and its height. A newline at the
    // very end opens no further line, since `begin` has then reached the end.
    do {
        const size_t end = FindLineEnd(begin);
        if (!AddLine(begin, end, top)) break;
        begin = end;
    } while (begin < m_characters.size());
}

bool TextLayout::FitsIn(const Vec2& box) const {
    const Vec2 room = box * m_settings.pixelsPerUnit + kTolerance;
    // `AddLine` always keeps the first line, so after `Set` there is a last one. It ends short of
    // the last character only when `maxHeight` dropped lines, which counts as not fitting.
    return !m_brokeWord && m_size.x <= room.x && m_size.y <= room.y &&
           m_lines.back().end == m_characters.size();
}

int TextLayout::PixelSize(const TextStyle& style) const {
    // A tag's size replaces the text's own and is scaled alike: 14 units at 1.5 pixels per unit
    // make 21 pixels.
    const float pixels = (style.size > 0 ? style.size : m_settings.fontSize) * m_settings.pixelsPerUnit;
    return pixels > 1 ? static_cast<int>(std::lround(std::min<float>(pixels, Font::kMaxSize))) : 1;
}

float TextLayout::Advance(size_t index) const {
    const auto& [code, style] = m_characters[index];
    if (code == U'\t') return kSpacesPerTab * m_font->Advance(U' ', PixelSize(style), style.fontStyle);
    return m_font->Advance(code, PixelSize(style), style.fontStyle);
}

size_t TextLayout::FindLineEnd(size_t begin) {
    // Without a maximum width the limit is infinite, and only newlines end a line.
    const float limit =
        m_settings.maxWidth.value_or(std::numeric_limits<float>::infinity()) * m_settings.pixelsPerUnit +
        kTolerance;
    size_t lastBreak = begin;
    float width = 0;
    for (size_t i = begin; i < m_characters.size(); ++i) {
        const char32_t code = m_characters[i].code;
        // The newline belongs to the line that it ends.
        if (code == U'\n') return i + 1;
        if (i > begin && MayBreakBetween(m_characters[i - 1].code, code)) lastBreak = i;
        width += Advance(i);
        // The first character stays however narrow the box is, so each line moves on and `Set`
        // comes to an end. Spaces may hang over the edge.
        if (width <= limit || i == begin || IsSpace(code)) continue;
        // With characters 10 pixels wide and a limit of 50, `abc defg` overflows at the `e`, and
        // the line ends after the space, at 4.
        if (lastBreak > begin) return lastBreak;
        // The word alone is too wide, so it is split here. `FitsIn` then answers false, which
        // sends best fit to a smaller size.
        m_brokeWord = true;
        return i;
    }
    return m_characters.size();
}

bool TextLayout::AddLine(size_t begin, size_t end, float& top) {
    // An empty line has no character to take its size from, so the text's own counts. Otherwise
    // the largest character decides.
    int size = begin == end ? PixelSize({}) : 0;
    for (size_t i = begin; i < end; ++i) size = std::max(size, PixelSize(m_characters[i].style));
    const LineMetrics metrics = m_font->Metrics(size);
    const float bottom = top + static_cast<float>(metrics.height);
    // Tested before anything is stored, so a dropped line does not count in `m_size`.
    if (!m_lines.empty() && m_settings.maxHeight &&
        bottom > *m_settings.maxHeight * m_settings.pixelsPerUnit + kTolerance)
        return false;

    // Spaces at the end, the newline among them, stay in the line without widening it; otherwise
    // centred and right-aligned lines would sit too far left.
    size_t inkEnd = end;
    while (inkEnd > begin && IsSpace(m_characters[inkEnd - 1].code)) --inkEnd;
    Line line{begin, end, 0, top + static_cast<float>(metrics.ascent)};
    for (size_t i = begin; i < inkEnd; ++i) line.width += Advance(i);

    m_lines.push_back(line);
    m_size = glm::max(m_size, {line.width, bottom});
    // Rounding keeps the tops of lines on whole pixels: a height of 21 at spacing 1.5 moves down
    // by 32. The spacing is not part of `bottom`, so the last line gets no padding.
    top += std::round(static_cast<float>(metrics.height) * m_settings.lineSpacing);
    return true;
}

void TextLayout::RequestGlyphs() const {
    // A rebuild drops the glyphs requested before it. A text that fills the largest texture stays incomplete.
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int generation = m_font->Generation();
        // Stops at the last kept line, so dropped lines take no room in the font's texture.
        for (size_t i = 0; i < m_lines.back().end; ++i) {
            const auto& [code, style] = m_characters[i];
            m_font->RequestGlyph(code, PixelSize(style), style.fontStyle);
        }
        if (generation == m_font->Generation()) return;
    }
}

template <class Visit>
void TextLayout::ForEachGlyph(float leadingShare, Visit visit) const {
    for (const Line& line : m_lines) {
        float pen = std::round((m_size.x - line.width) * leadingShare);
        for (size_t i = line.begin; i < line.end; ++i) {
            const auto& [code, style] = m_characters[i];
            const Glyph* glyph = m_font->FindGlyph(code, PixelSize(style), style.fontStyle);
            if (glyph && glyph->maxX > glyph->minX) {
                // The baseline counts downwards but y points up, hence the minus.
                const Vec2 origin(std::round(pen), -line.baseline);
                visit(*glyph,
                      Rect::FromMinMax(origin + Vec2(glyph->minX, glyph->minY),
                                       origin + Vec2(glyph->maxX, glyph->maxY)),
                      style.color);
            }
            // A glyph that was not found leaves a gap as wide as its advance, so those after it
            // keep their places.
            pen += glyph ? glyph->advance : Advance(i);
        }
    }
}

Rect TextLayout::InkBounds(float leadingShare) const {
    std::optional<Rect> ink;
    ForEachGlyph(leadingShare, [&](const Glyph&, const Rect& box, Color32) {
        ink = ink ? Rect::FromMinMax(glm::min(ink->Min(), box.Min()), glm::max(ink->Max(), box.Max())) : box;
    });
    return ink.value_or(Rect{});
}

void TextLayout::AddQuads(VertexBuilder& vertices, const Rect& area, TextAnchor anchor,
                          bool byGeometry) const {
    // Must precede every lookup, as a rebuild halfway would leave quads with outdated texture
    // coordinates.
    RequestGlyphs();
    const float scale = m_settings.pixelsPerUnit;
    const Vec2 leading = LeadingShare(anchor);
    const Rect block = byGeometry ? InkBounds(leading.x) : Rect{0, -m_size.y, m_size.x, m_size.y};
    const Vec2 spare = area.Size() * scale - block.Size();
    // As y points up, the share above the content is turned into the share below: for an upper
    // anchor with 30 pixels to spare, the block rises by all 30. One rounded shift for the whole
    // block keeps the distances between glyphs intact.
    const Vec2 shift = glm::round(area.Min() * scale + spare * Vec2(leading.x, 1 - leading.y) - block.Min());
    ForEachGlyph(leading.x, [&](const Glyph& glyph, const Rect& box, Color32 color) {
        vertices.AddQuad(Rect::FromMinMax((box.Min() + shift) / scale, (box.Max() + shift) / scale), glyph.uv,
                         color);
    });
}

}  // namespace engine
