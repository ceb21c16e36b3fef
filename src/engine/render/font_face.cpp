/*
 * Reads one font file through FreeType and turns its characters into line metrics, advances and
 * coverage bitmaps. Metrics and advances are taken in the file's own font units and scaled
 * afterwards, so they do not depend on the pixel size set on the face; rasterising does, and sets
 * it when it changes. Each bitmap points into the face's single glyph slot, so its pixels must be
 * copied before another glyph is loaded.
 */
#include "engine/render/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/core/errors.h"

namespace engine {
namespace {

// FreeType outlines of a scaled glyph are in 26.6 fixed point, 64 steps to a pixel.
constexpr float kSubpixels = 64;
/// Leans an outline by 12 degrees, in 16.16 fixed point.
constexpr FT_Matrix kItalicShear{0x10000, 0x366a, 0, 0x10000};

/// The pixels by which the style thickens a stroke.
float ExtraWeight(int size, FontStyle style) {
    // Bold adds one pixel at size 28 and half a pixel at 14. The advance and the outline both use
    // this, so the pen makes room for the thicker stroke.
    return HasStyle(style, FontStyle::Bold) ? static_cast<float>(size) / 28 : 0;
}

}  // namespace

void FontFace::Closer::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

void FontFace::Closer::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

// FreeType reads from these bytes for as long as the face is open and does not copy them. The
// members are therefore declared as file, library, face, and destroyed the other way round.
FontFace::FontFace(Bytes file) : m_file(std::move(file)) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw InvalidOperationError("the font library could not be started");
    m_library.reset(library);

    FT_Face face = nullptr;
    // The face goes to its owner before it is examined, so the throw below also closes it.
    if (FT_New_Memory_Face(library, m_file.data(), static_cast<FT_Long>(m_file.size()), 0, &face) == 0)
        m_face.reset(face);
    // A zero `units_per_EM` has to be refused here, because `PixelsPerFontUnit` divides by it.
    if (!m_face || !FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        throw ArgumentError("not a scalable font");
}

bool FontFace::Has(char32_t character) const {
    // Index 0 is the glyph that stands for missing characters.
    return FT_Get_Char_Index(m_face.get(), character) != 0;
}

LineMetrics FontFace::Metrics(int size) const {
    const auto pixels = [&](int units) {
        return static_cast<int>(std::lround(static_cast<float>(units) * PixelsPerFontUnit(size)));
    };
    return {pixels(m_face->ascender), std::max(1, pixels(m_face->height))};
}

// Unhinted, so that a text wraps alike at every scale of its canvas.
float FontFace::Advance(char32_t character, int size, FontStyle style) const {
    FT_Fixed units = 0;
    // The advance comes in font units: 1024 of 2048 units at size 28 makes 14 pixels, or 15 in
    // bold. If the call fails, `units` stays 0.
    FT_Get_Advance(m_face.get(), FT_Get_Char_Index(m_face.get(), character), FT_LOAD_NO_SCALE, &units);
    return static_cast<float>(units) * PixelsPerFontUnit(size) + ExtraWeight(size, style);
}

GlyphBitmap FontFace::Rasterise(char32_t character, int size, FontStyle style) {
    // `m_size` changes only after FreeType has accepted the size, so a refused one is tried again
    // next time.
    if (size != m_size && FT_Set_Pixel_Sizes(m_face.get(), 0, static_cast<FT_UInt>(size))) return {};
    m_size = size;
    // Embedded bitmaps are passed over, since the bold and italic steps need an outline to work
    // on.
    if (FT_Load_Char(m_face.get(), character, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return {};

    FT_GlyphSlot slot = m_face->glyph;
    if (const auto weight = static_cast<FT_Pos>(ExtraWeight(size, style) * kSubpixels))
        FT_Outline_Embolden(&slot->outline, weight);
    if (HasStyle(style, FontStyle::Italic)) FT_Outline_Transform(&slot->outline, &kItalicShear);
    // Rendering replaces the slot's outline with a bitmap, so the outline has to be thickened and
    // slanted before this.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT)) return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    return {
        slot->bitmap_left, slot->bitmap_top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
        bitmap.pitch,      bitmap.buffer};
}

float FontFace::PixelsPerFontUnit(int size) const {
    return static_cast<float>(size) / m_face->units_per_EM;
}

}  // namespace engine
