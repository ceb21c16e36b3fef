#pragma once

#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/color.h"

namespace engine {

/// A picture in memory, with straight alpha. Its rows run from the bottom up, as the screen's do.
struct Bitmap {
    static constexpr int kMaxSide = 4096;

    Bitmap() = default;
    /// Throws `ArgumentError` for a side outside 1..`kMaxSide`.
    Bitmap(int columns, int rows, Color32 fill = {});

    /// Throws as the constructor does.
    static void CheckSize(double columns, double rows);

    // These throw `ArgumentError` for a malformed file.
    static Bitmap FromPng(ByteView file);
    /// Draws `scale` pixels for each of the drawing's own.
    static Bitmap FromSvg(ByteView file, float scale = 1);

    Bytes ToPng() const;

    Color32& At(int x, int y) { return pixels.at(static_cast<size_t>(y) * width + x); }
    const Color32& At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

}  // namespace engine
