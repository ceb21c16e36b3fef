/*
 * Finds, measures and draws the glyphs of a font, keeping them in a cache whose entries point into
 * a texture atlas. `FindGlyph` only looks, while `RequestGlyph` also adds. Cache and atlas must be
 * emptied together, since the cached coordinates hold only for the atlas as it was filled. One
 * fallback font, loaded at the first need, serves all fonts.
 */
#include "engine/render/font.h"

#include <unordered_map>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/json_mapper.h"
#include "engine/core/reflection.h"
#include "engine/render/font_face.h"
#include "engine/render/glyph_atlas.h"

namespace engine {
namespace {

constexpr int kFormatVersion = 1;

Shared<Font> s_default;
Shared<Font> s_fallback;
std::function<Shared<Font>()> s_loadFallback;

const Shared<Font>& Fallback() {
    // The loader is cleared before it runs, so it runs once and cannot call itself through here.
    if (s_loadFallback) s_fallback = std::exchange(s_loadFallback, nullptr)();
    return s_fallback;
}

int Limited(int size) {
    return std::clamp(size, 1, Font::kMaxSize);
}

uint64_t KeyOf(char32_t character, int size, FontStyle style) {
    // The character takes the upper 32 bits, the size those from bit 2 on and the style the lowest
    // two. Size 20 with style 1 gives 81 in the lower half. Sizes beyond the limit share the key
    // of the limit.
    return uint64_t{character} << 32 | static_cast<uint64_t>(Limited(size)) << 2 |
           (static_cast<uint64_t>(style) & 3);
}

struct FontSource {
    static void Describe(TypeBuilder<FontSource>& type) { type.Field("file", &FontSource::file); }

    std::string file;
};

Bytes FontFileOf(const ResourceSource& source) {
    // An opening brace marks JSON that names the font file; anything else is taken as the font
    // itself.
    const bool isPacked = !AsText(source.bytes).starts_with('{');
    if (isPacked) return {source.bytes.begin(), source.bytes.end()};
    FontSource named;
    ReadVersionedJson(source, kFormatVersion, named);
    return ReadFile(named.file);
}

}  // namespace

void Describe(EnumBuilder<FontStyle>& type) {
    type.Member("Normal", FontStyle::Normal)
        .Member("Bold", FontStyle::Bold)
        .Member("Italic", FontStyle::Italic)
        .Member("BoldAndItalic", FontStyle::BoldAndItalic);
}

struct Font::Cache {
    std::unordered_map<uint64_t, Glyph> glyphs;
};

Font::Font(Bytes file)
    : m_face(std::make_unique<FontFace>(std::move(file))), m_cache(std::make_unique<Cache>()) {}

// Defined here because the owning pointer needs the whole of `Cache` to destroy it.
Font::~Font() = default;

void Font::RegisterFormat() {
    RegisterResourceFormat(
        {".font.json",
         [](const ResourceSource& source) { return std::make_shared<Font>(FontFileOf(source)); },
         FontFileOf});
}

const Shared<Font>& Font::Default() {
    return s_default;
}

void Font::SetDefault(Shared<Font> font) {
    s_default = std::move(font);
}

void Font::SetFallback(Shared<Font> font) {
    s_fallback = std::move(font);
    // A loader still waiting would otherwise replace this font at the next lookup.
    s_loadFallback = nullptr;
}

void Font::LoadFallbackWhenNeeded(std::function<Shared<Font>()> load) {
    s_loadFallback = std::move(load);
}

Multicast<Font&>& Font::TextureRebuilt() {
    static Multicast<Font&> notice;
    return notice;
}

LineMetrics Font::Metrics(int size) {
    return m_face->Metrics(Limited(size));
}

float Font::Advance(char32_t character, int size, FontStyle style) {
    if (const Glyph* glyph = FindGlyph(character, size, style)) return glyph->advance;
    // Measuring asks the face directly, so it takes no room in the atlas.
    const FontFace* face = FaceOf(character);
    return face ? face->Advance(character, Limited(size), style) : 0;
}

const Glyph* Font::RequestGlyph(char32_t character, int size, FontStyle style) {
    if (TryAdd(character, size, style)) return FindGlyph(character, size, style);
    // Starting afresh drops the glyphs that nobody shows any more, also once the texture can grow no further.
    do {
        Atlas().Restart();
        m_cache->glyphs.clear();
    } while (!TryAdd(character, size, style) && Atlas().CanGrow());
    // Coordinates and glyph pointers handed out earlier are now void, which the new generation and
    // the notice tell their holders.
    ++m_generation;
    TextureRebuilt()(*this);
    // Looked up only now, as a listener may have requested glyphs and caused another rebuild. Null
    // if the glyph did not fit even then, or no font has it.
    return FindGlyph(character, size, style);
}

const Glyph* Font::FindGlyph(char32_t character, int size, FontStyle style) const {
    const auto found = m_cache->glyphs.find(KeyOf(character, size, style));
    return found == m_cache->glyphs.end() ? nullptr : &found->second;
}

const Shared<Texture>& Font::GetTexture() {
    return Atlas().GetTexture();
}

FontFace* Font::FaceOf(char32_t character) const {
    if (character < U' ') return nullptr;
    if (m_face->Has(character)) return m_face.get();
    // Asked only once the font's own face lacks the character, so the loader does not run sooner.
    // The fallback's own face is the last resort; there is no longer chain.
    const Shared<Font>& fallback = Fallback();
    return fallback && fallback->m_face->Has(character) ? fallback->m_face.get() : nullptr;
}

// False means only that the atlas is full. A character without a face answers true, since starting
// afresh would not help it.
bool Font::TryAdd(char32_t character, int size, FontStyle style) {
    if (FindGlyph(character, size, style)) return true;
    FontFace* face = FaceOf(character);
    if (!face) return true;

    const float advance = face->Advance(character, Limited(size), style);
    const GlyphBitmap bitmap = face->Rasterise(character, Limited(size), style);
    const std::optional<Rect> uv = Atlas().Add(bitmap);
    if (!uv) return false;
    // The bottom edge is the top less the height: a top of 12 and a height of 15 give -3.
    m_cache->glyphs[KeyOf(character, size, style)] = {
        advance, bitmap.left, bitmap.top - bitmap.height, bitmap.left + bitmap.width, bitmap.top, *uv};
    return true;
}

GlyphAtlas& Font::Atlas() {
    // Made at first use, so a font that is only measured has no atlas.
    if (!m_atlas) m_atlas = std::make_unique<GlyphAtlas>();
    return *m_atlas;
}

}  // namespace engine
