#pragma once

#include <vector>

#include "engine/render/bitmap.h"

namespace engine {

/// A picture as runs of equal pixels, in the order of a bitmap's. Flat art takes a small part of the memory
/// that way, and is expanded far sooner than it is drawn.
class PixelRuns {
public:
    explicit PixelRuns(const Bitmap& bitmap);
    /// Reads what `AppendTo` wrote. Throws `ArgumentError`.
    explicit PixelRuns(ByteView stored);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// The pixel must lie inside the picture.
    Color32 At(int x, int y) const;
    /// Four bytes for each pixel.
    Bytes Expand() const;
    void AppendTo(Bytes& stored) const;

private:
    struct Run {
        uint32_t end;  ///< The number of pixels in this run and all before it.
        Color32 color;
    };

    int m_width = 0;
    int m_height = 0;
    std::vector<Run> m_runs;
};

}  // namespace engine
