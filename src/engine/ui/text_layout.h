#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/text_anchor.h"
#include "engine/ui/text_markup.h"

namespace engine {

class VertexBuilder;

/// How a text is set. Lengths are canvas units.
struct TextSettings {
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color;
    bool markup = true;
    float lineSpacing = 1;
    /// Glyphs are drawn at the size they have on screen.
    float pixelsPerUnit = 1;
    /// The width at which lines wrap.
    std::optional<float> maxWidth;
    /// Lines that end below this are dropped, the first excepted.
    std::optional<float> maxHeight;
};

/// A text broken into lines: after spaces and hyphens, between Chinese characters but never before closing
/// punctuation, and inside a word only when it is wider than a line. Reusing one allocates nothing.
class TextLayout {
public:
    /// The font must outlive the use of the result.
    void Set(Font& font, std::string_view text, const TextSettings& settings);

    /// In canvas units, without the spaces at the ends of wrapped lines.
    Vec2 Size() const { return m_size / m_settings.pixelsPerUnit; }
    size_t LineCount() const { return m_lines.size(); }
    /// Whether all of it lies inside a box of that size, with no word broken.
    bool FitsIn(const Vec2& box) const;

    /// Adds a quad for each glyph, on whole pixels from the origin. `byGeometry` aligns the ink, not the
    /// lines.
    void AddQuads(VertexBuilder& vertices, const Rect& area, TextAnchor anchor, bool byGeometry) const;

private:
    /// Lengths are pixels; the baseline counts down from the top of the first line.
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;
        float baseline = 0;
    };

    int PixelSize(const TextStyle& style) const;
    float Advance(size_t index) const;
    /// The end of the line that starts at `begin`.
    size_t FindLineEnd(size_t begin);
    /// Answers false when the line lies too low to be kept.
    bool AddLine(size_t begin, size_t end, float& top);
    void RequestGlyphs() const;
    /// Calls `visit(glyph, box, colour)`, with the text's top left corner at the origin.
    template <class Visit>
    void ForEachGlyph(float leadingShare, Visit visit) const;
    Rect InkBounds(float leadingShare) const;

    Font* m_font = nullptr;
    TextSettings m_settings;
    std::vector<StyledCharacter> m_characters;
    std::vector<Line> m_lines;
    Vec2 m_size;
    bool m_brokeWord = false;
};

}  // namespace engine
