#pragma once

#include <memory>

#include "engine/render/font.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// A glyph's coverage, one byte a pixel. The rows run from the top down.
struct GlyphBitmap {
    int left = 0, top = 0;  ///< The top left corner, from the pen.
    int width = 0, height = 0;
    int pitch = 0;
    const uint8_t* pixels = nullptr;
};

/// The outlines of one font file.
class FontFace {
public:
    /// Throws `ArgumentError` unless the bytes are a scalable font.
    explicit FontFace(Bytes file);

    bool Has(char32_t character) const;
    LineMetrics Metrics(int size) const;
    float Advance(char32_t character, int size, FontStyle style) const;
    /// The pixels hold until the next call. Empty for a blank or damaged glyph.
    GlyphBitmap Rasterise(char32_t character, int size, FontStyle style);

private:
    struct Closer {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };

    float PixelsPerFontUnit(int size) const;

    Bytes m_file;
    std::unique_ptr<FT_LibraryRec_, Closer> m_library;
    std::unique_ptr<FT_FaceRec_, Closer> m_face;
    int m_size = 0;
};

}  // namespace engine
