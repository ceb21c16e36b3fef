#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct TextSettings;

/// Shows UTF-8 text with the markup of `ParseMarkup`, drawn at the resolution it has on screen.
class Text : public Graphic, public LayoutSource {
public:
    static void Describe(TypeBuilder<Text>& type);

    const std::string& GetText() const { return m_text; }
    virtual void SetText(std::string_view text);

    /// Its own font, or else the default one.
    const Shared<Font>& GetFont() const { return m_font ? m_font : Font::Default(); }
    void SetFont(const Shared<Font>& font) { Change(m_font, font); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { Change(m_fontSize, size); }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { Change(m_fontStyle, style); }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { Change(m_alignment, alignment); }
    /// Whether the ink is aligned rather than the lines.
    bool AlignByGeometry() const { return m_alignByGeometry; }
    void SetAlignByGeometry(bool byGeometry) { Change(m_alignByGeometry, byGeometry); }
    void SetLineSpacing(float spacing) { Change(m_lineSpacing, spacing); }
    void SetRichText(bool readsMarkup) { Change(m_richText, readsMarkup); }
    void SetWrap(bool wraps) { Change(m_wrap, wraps); }
    /// Whether lines that do not fit the rectangle's height are dropped.
    void SetTruncate(bool truncates) { Change(m_truncate, truncates); }
    /// Whether the font shrinks, down to `minSize`, until the text fits its rectangle.
    void SetBestFit(bool fits, int minSize);

    /// The screen pixels that one unit covers.
    float PixelsPerUnit() const;
    /// The width without wrapping, and the height at the rectangle's width.
    float PreferredWidth() { return Measure(0).preferred; }
    float PreferredHeight() { return Measure(1).preferred; }
    LayoutSizes Measure(int axis) override;

    void WhenCanvasChanged() override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void PopulateMesh(VertexBuilder& vertices) override;
    Shared<Texture> MainTexture() const override;
    /// Sent for every font while the text is enabled. By default it is rebuilt if that is its own.
    virtual void WhenFontRebuilt(Font& font);

    std::string m_text;

private:
    template <class T>
    void Change(T& field, const T& value) {
        if (Assign(field, value)) MarkAllDirty();
    }

    static std::vector<Text*>& EnabledTexts();
    TextSettings Settings() const;
    /// The largest font size at which the text fits.
    int BestFitSize(TextSettings settings) const;

    Shared<Font> m_font;
    int m_fontSize = 28;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_alignByGeometry = false;
    float m_lineSpacing = 1;
    bool m_richText = true;
    bool m_wrap = true;
    bool m_truncate = false;
    bool m_bestFit = false;
    int m_minSize = 10;
};

}  // namespace engine
