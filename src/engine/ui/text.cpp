/*
 * Turns a string and its font settings into glyph quads for a canvas graphic, and answers how much
 * room the text would like. A change only marks the graphic dirty; `PopulateMesh` and `Measure`
 * later gather the fields into a `TextSettings` and run the one shared `TextLayout`, whose result
 * each uses up before the next layout. Enabled texts stand in a static list, through which a
 * font's rebuilt texture reaches those that draw with it.
 */
#include "engine/ui/text.h"

#include "engine/core/reflection.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

/// Sets the text in the one layout that all share. The result holds until the next call.
const TextLayout& LayOut(const Text& text, const TextSettings& settings) {
    static TextLayout layout;
    layout.Set(*text.GetFont(), text.GetText(), settings);
    return layout;
}

}  // namespace

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::m_text)
        .Field("font", &Text::m_font)
        .Field("fontSize", &Text::m_fontSize)
        .Field("fontStyle", &Text::m_fontStyle)
        .Field("alignment", &Text::m_alignment)
        .Field("alignByGeometry", &Text::m_alignByGeometry)
        .Field("lineSpacing", &Text::m_lineSpacing)
        .Field("richText", &Text::m_richText)
        .Field("wrap", &Text::m_wrap)
        .Field("truncate", &Text::m_truncate)
        .Field("bestFit", &Text::m_bestFit)
        .Field("minSize", &Text::m_minSize);
}

void Text::SetText(std::string_view text) {
    // An equal text marks nothing dirty, so setting the same one every frame costs no rebuild.
    if (text == m_text) return;
    m_text = text;
    MarkVerticesDirty();
    MarkLayoutDirty();
}

void Text::SetBestFit(bool fits, int minSize) {
    Change(m_bestFit, fits);
    Change(m_minSize, minSize);
}

float Text::PixelsPerUnit() const {
    const Ref<Canvas> canvas = GetCanvas();
    // Without a canvas, one unit counts as one pixel.
    return canvas ? canvas->ScaleFactor() : 1;
}

LayoutSizes Text::Measure(int axis) {
    if (!GetFont()) return {0, 0};
    TextSettings settings = Settings();
    // The preferred height counts the lines that truncation would drop. Best fit plays no part
    // here: the text is measured at `m_fontSize`.
    settings.maxHeight.reset();
    if (axis == 0) settings.maxWidth.reset();
    return {0, LayOut(*this, settings).Size()[axis]};
}

void Text::WhenCanvasChanged() {
    MarkVerticesDirty();
    MarkLayoutDirty();
}

void Text::WhenEnabled() {
    Graphic::WhenEnabled();
    GetCanvasRenderer().SetSnapsToPixels(true);
    EnabledTexts().push_back(this);
}

void Text::WhenDisabled() {
    // The list holds plain pointers, so a text must leave it before it is destroyed.
    std::erase(EnabledTexts(), this);
    Graphic::WhenDisabled();
}

void Text::PopulateMesh(VertexBuilder& vertices) {
    if (m_text.empty() || !GetFont()) return;
    TextSettings settings = Settings();
    if (m_bestFit) settings.fontSize = static_cast<float>(BestFitSize(settings));
    LayOut(*this, settings).AddQuads(vertices, GetRectTransform().GetRect(), m_alignment, m_alignByGeometry);
}

Shared<Texture> Text::MainTexture() const {
    return GetFont() ? GetFont()->GetTexture() : nullptr;
}

void Text::WhenFontRebuilt(Font& font) {
    // A rebuild drops the glyphs that the old quads' texture coordinates point at. Sizes stay the
    // same, so the layout is not marked.
    if (&font == GetFont().get()) MarkVerticesDirty();
}

// One subscription serves all, so that showing and hiding a text allocates nothing.
std::vector<Text*>& Text::EnabledTexts() {
    // The initialiser runs on the first call only, which gives the event a single handler. That
    // handler asks for the list again at each step, so a text may be enabled while it loops.
    static std::vector<Text*> texts = [] {
        Font::TextureRebuilt().Add([](Font& font) {
            for (size_t i = 0; i < EnabledTexts().size(); ++i) EnabledTexts()[i]->WhenFontRebuilt(font);
        });
        return std::vector<Text*>();
    }();
    return texts;
}

TextSettings Text::Settings() const {
    const Vec2 box = GetRectTransform().Size();
    return {.fontSize = static_cast<float>(m_fontSize),
            .fontStyle = m_fontStyle,
            .color = GetColor(),
            .markup = m_richText,
            .lineSpacing = m_lineSpacing,
            .pixelsPerUnit = PixelsPerUnit(),
            .maxWidth = m_wrap ? std::optional(box.x) : std::nullopt,
            .maxHeight = m_truncate ? std::optional(box.y) : std::nullopt};
}

// Halves the range of sizes with a full layout per try: between 10 and 28 it tries 19, and if that
// fits, 24.
int Text::BestFitSize(TextSettings settings) const {
    const Vec2 box = GetRectTransform().Size();
    // A minimum above the font size is cut down to it, so best fit never enlarges a text.
    int low = std::min(m_minSize, m_fontSize), high = m_fontSize;
    while (low < high) {
        // The middle is rounded up. Rounded down, 10 and 11 would give 10 again, and a fit there
        // would loop forever.
        const int size = high - (high - low) / 2;
        settings.fontSize = static_cast<float>(size);
        if (LayOut(*this, settings).FitsIn(box)) {
            low = size;
        } else {
            high = size - 1;
        }
    }
    // The lowest size is answered without a try, so the text may still overflow at it.
    return low;
}

}  // namespace engine
