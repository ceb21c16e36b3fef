/*
 * Turns a bitmap into runs of equal pixels and back, and reads and writes the runs as bytes. In
 * memory a run holds where it ends, which lets At search by pixel number; in the stored form it
 * holds its length. The ends do not fall from run to run, and the last equals width times height,
 * on which At and Expand rely.
 */
#include "engine/render/pixel_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/core/little_endian.h"

namespace engine {
namespace {

/// The stored form is pairs of 32-bit numbers: the size, and then each run's length and colour.
constexpr size_t kNumberSize = sizeof(uint32_t);
constexpr size_t kPairSize = 2 * kNumberSize;

void RequireWhole(bool condition) {
    if (!condition) throw ArgumentError("the runs of pixels do not fill the picture");
}

}  // namespace

PixelRuns::PixelRuns(const Bitmap& bitmap) : m_width(bitmap.width), m_height(bitmap.height) {
    uint32_t end = 0;
    for (const Color32 pixel : bitmap.pixels) {
        // The pixels A A A B B become the runs (3, A) and (5, B).
        if (m_runs.empty() || m_runs.back().color != pixel) m_runs.push_back({end, pixel});
        m_runs.back().end = ++end;
    }
}

PixelRuns::PixelRuns(ByteView stored) {
    RequireWhole(!stored.empty() && stored.size() % kPairSize == 0);
    m_width = LoadLittleEndian<int32_t>(&stored[0]);
    m_height = LoadLittleEndian<int32_t>(&stored[kNumberSize]);
    Bitmap::CheckSize(m_width, m_height);

    const auto pixelCount = static_cast<uint32_t>(m_width * m_height);
    uint32_t end = 0;
    m_runs.reserve(stored.size() / kPairSize);
    for (size_t at = kPairSize; at < stored.size(); at += kPairSize) {
        const auto length = LoadLittleEndian<uint32_t>(&stored[at]);
        // Compared with what is left, since adding first could wrap past 32 bits. This keeps `end`
        // within pixelCount, so the subtraction cannot wrap either.
        RequireWhole(length <= pixelCount - end);
        end += length;
        m_runs.push_back(
            {end, std::bit_cast<Color32>(LoadLittleEndian<uint32_t>(&stored[at + kNumberSize]))});
    }
    RequireWhole(end == pixelCount);
}

Color32 PixelRuns::At(int x, int y) const {
    // The first run that ends beyond the pixel's number holds it: with ends 3 and 5, pixel 3 is in
    // the second run.
    return std::ranges::upper_bound(m_runs, static_cast<uint32_t>(y * m_width + x), {}, &Run::end)->color;
}

Bytes PixelRuns::Expand() const {
    Bytes pixels(static_cast<size_t>(m_width) * m_height * sizeof(Color32));
    size_t index = 0;
    for (const Run run : m_runs) {
        for (; index < run.end; ++index)
            std::memcpy(&pixels[index * sizeof(Color32)], &run.color, sizeof(Color32));
    }
    return pixels;
}

void PixelRuns::AppendTo(Bytes& stored) const {
    AppendLittleEndian<int32_t>(stored, m_width);
    AppendLittleEndian<int32_t>(stored, m_height);
    uint32_t start = 0;
    for (const Run& run : m_runs) {
        AppendLittleEndian(stored, run.end - start);
        AppendLittleEndian(stored, std::bit_cast<uint32_t>(run.color));
        start = run.end;
    }
}

}  // namespace engine
