/*
 * Packs glyph bitmaps side by side on horizontal shelves of one alpha texture. `Add` finds or
 * opens a shelf, copies the pixels and answers their place as a share of the texture's size.
 * `Restart` makes every rectangle answered before it void, so the glyphs must then be added again.
 */
#include "engine/render/glyph_atlas.h"

#include "engine/render/texture.h"

namespace engine {
namespace {

/// Keeps a glyph's neighbours from bleeding into it when it is drawn scaled.
constexpr int kGap = 2;
// Heights are rounded up to this step, so that glyphs of nearly the same height share a shelf.
constexpr int kShelfStep = 8;

}  // namespace

GlyphAtlas::GlyphAtlas()
    : m_texture(std::make_shared<Texture>(kFirstSide, kFirstSide, TextureFormat::Alpha)) {}

std::optional<Rect> GlyphAtlas::Add(const GlyphBitmap& bitmap) {
    // A blank glyph succeeds with an empty rectangle and takes no room, unlike the empty optional
    // for a full texture.
    if (bitmap.width == 0 || bitmap.height == 0) return Rect{};
    Shelf* shelf = ShelfFor(bitmap.width + kGap, bitmap.height + kGap);
    if (!shelf) return std::nullopt;

    // Half the gap lies on each side: a glyph 10 wide on a new shelf covers x 1 to 10, and `used`
    // becomes 12.
    const int x = shelf->used + kGap / 2, y = shelf->y + kGap / 2;
    shelf->used += bitmap.width + kGap;
    for (int row = 0; row < bitmap.height; ++row) {
        const ByteView pixels(bitmap.pixels + ptrdiff_t{row} * bitmap.pitch,
                              static_cast<size_t>(bitmap.width));
        // The bitmap's rows run downward and the texture's upward, so row 0 goes to the top line.
        // Rows are copied singly because the pitch may differ from the width.
        m_texture->SetPixels(x, y + bitmap.height - 1 - row, bitmap.width, 1, pixels);
    }
    const Vec2 size = m_texture->Size();
    return Rect::FromMinMax(Vec2(x, y) / size, Vec2(x + bitmap.width, y + bitmap.height) / size);
}

bool GlyphAtlas::CanGrow() const {
    return m_texture->Width() < kMaxSide;
}

void GlyphAtlas::Restart() {
    const int side = std::min(2 * m_texture->Width(), kMaxSide);
    // The texture object itself stays, so those who hold it need not fetch it again.
    m_texture->Reset(side, side);
    m_shelves.clear();
}

GlyphAtlas::Shelf* GlyphAtlas::ShelfFor(int width, int height) {
    const int side = m_texture->Width();
    // A glyph 17 high asks for 19 with its gap and gets a shelf of 24.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : m_shelves) {
        if (shelf.height == shelfHeight && shelf.used + width <= side) return &shelf;
    }
    const int y = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (width > side || y + shelfHeight > side) return nullptr;
    // The pointer holds only until another shelf is added, so it must be used at once.
    return &m_shelves.emplace_back(Shelf{y, shelfHeight});
}

}  // namespace engine
