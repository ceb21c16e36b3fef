#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/geometry.h"
#include "engine/core/resource.h"
#include "engine/core/type_builder.h"

namespace engine {

class FontFace;
class GlyphAtlas;
class Texture;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
void Describe(EnumBuilder<FontStyle>& type);

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasStyle(FontStyle style, FontStyle part) {
    return (style | part) == style;
}

/// The picture of a character. Lengths are pixels from the pen on the baseline, y upward.
struct Glyph {
    float advance = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    /// Where the box lies in the font's texture: (x, y) belongs to its bottom left corner.
    Rect uv;
};

/// In whole pixels; a line is `ascent` above its baseline and `height` high.
struct LineMetrics {
    int ascent = 0;
    int height = 0;
};

/// A scalable typeface, whose glyphs are drawn into a texture at the sizes asked for. What it lacks is taken
/// from the fallback font; bold and italic are derived from the outlines. Sizes are pixels, limited to
/// 1..`kMaxSize`. Main thread only.
class Font : public Resource {
public:
    static constexpr int kMaxSize = 400;

    /// Takes a TrueType or OpenType file, or the first face of a collection. Throws `ArgumentError`.
    explicit Font(Bytes file);
    ~Font() override;

    /// Registers ".font.json": a source names an installed font file, whose bytes are what is packed.
    static void RegisterFormat();

    /// The font of every text that names none. Null until one is set.
    static const Shared<Font>& Default();
    static void SetDefault(Shared<Font> font);
    static void SetFallback(Shared<Font> font);
    /// Puts the loading off until a character is missing, as such a font takes megabytes.
    static void LoadFallbackWhenNeeded(std::function<Shared<Font>()> load);

    /// Raised when a font's texture has been started afresh, so that all its glyphs must be requested again.
    static Multicast<Font&>& TextureRebuilt();

    LineMetrics Metrics(int size);
    /// How far the character moves the pen; 0 for one that no font has. Leaves the texture alone.
    float Advance(char32_t character, int size, FontStyle style);

    /// Puts the character into the texture, which may raise `TextureRebuilt`. Null if no font has it.
    const Glyph* RequestGlyph(char32_t character, int size, FontStyle style);
    /// Null unless the character is in the texture. The answer holds until the next rebuild.
    const Glyph* FindGlyph(char32_t character, int size, FontStyle style) const;

    /// White, with the glyphs in its alpha. The same texture for the font's whole life.
    const Shared<Texture>& GetTexture();
    /// How often the texture has been rebuilt.
    int Generation() const { return m_generation; }

private:
    struct Cache;

    /// The face that has the character, or null.
    FontFace* FaceOf(char32_t character) const;
    /// Answers false when the texture has no room for it.
    bool TryAdd(char32_t character, int size, FontStyle style);
    GlyphAtlas& Atlas();

    std::unique_ptr<FontFace> m_face;
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::unique_ptr<Cache> m_cache;
    int m_generation = 0;
};

}  // namespace engine
