#pragma once

#include <optional>
#include <vector>

#include "engine/render/font_face.h"

namespace engine {

/// Packs glyphs into one texture, on shelves of like heights. Nothing is removed but by starting afresh.
class GlyphAtlas {
public:
    static constexpr int kFirstSide = 512;
    static constexpr int kMaxSide = 2048;

    GlyphAtlas();

    /// Answers the texture coordinates, or none when there is no room.
    std::optional<Rect> Add(const GlyphBitmap& bitmap);
    bool CanGrow() const;
    /// Empties the texture, and doubles its side while it can.
    void Restart();

    const Shared<Texture>& GetTexture() const { return m_texture; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    /// A shelf with room for a box of that size, or null.
    Shelf* ShelfFor(int width, int height);

    Shared<Texture> m_texture;
    std::vector<Shelf> m_shelves;
};

}  // namespace engine
