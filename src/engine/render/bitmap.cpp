/*
 * Turns PNG and SVG files into bitmaps, and bitmaps into PNG, with SDL surfaces in between. Both
 * loaders end in `ToBitmap`, and both it and `ToPng` copy through `Row`, which reverses the order
 * of the rows. A null surface or stream becomes an `ArgumentError`, and the owning pointers
 * release whatever was opened before it.
 */
#include "engine/render/bitmap.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/render/svg_root.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
using Stream = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

[[noreturn]] void Refuse() {
    throw ArgumentError(fmt::format("unusable picture: {}", SDL_GetError()));
}

Surface Own(SDL_Surface* surface) {
    if (!surface) Refuse();
    return {surface, SDL_FreeSurface};
}

Stream Own(SDL_RWops* stream) {
    if (!stream) Refuse();
    return {stream, SDL_RWclose};
}

// The stream reads the bytes in place, so `file` must outlive it.
Stream Open(ByteView file) {
    return Own(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
}

/// A surface's rows run from the top down.
uint8_t* Row(const SDL_Surface& surface, int y) {
    // With a height of 4, y = 0 gives the surface's row 3. The pitch counts bytes and may exceed
    // what the pixels of a row take.
    return static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

Bitmap ToBitmap(const Surface& loaded) {
    Bitmap bitmap(loaded->w, loaded->h);
    const Surface surface = Own(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(&bitmap.At(0, y), Row(*surface, y), bitmap.width * sizeof(Color32));
    }
    return bitmap;
}

}  // namespace

// Comparing as doubles refuses a size too large for an int before it is cast to one. NaN fails the
// comparisons and so is refused too.
void Bitmap::CheckSize(double columns, double rows) {
    if (columns >= 1 && rows >= 1 && columns <= kMaxSide && rows <= kMaxSide) return;
    throw ArgumentError(fmt::format("a picture cannot be {} x {} pixels", columns, rows));
}

Bitmap::Bitmap(int columns, int rows, Color32 fill) : width(columns), height(rows) {
    CheckSize(columns, rows);
    pixels.assign(static_cast<size_t>(columns) * rows, fill);
}

Bitmap Bitmap::FromPng(ByteView file) {
    return ToBitmap(Own(IMG_LoadPNG_RW(Open(file).get())));
}

Bitmap Bitmap::FromSvg(ByteView file, float scale) {
    const SvgRoot root(AsText(file));
    // A width of 10 at scale 1.5 gives 15 pixels; at scale 0.04 it rounds to 0, which `CheckSize`
    // refuses.
    const float width = std::round(root.Number("width", 0) * scale);
    const float height = std::round(root.Number("height", 0) * scale);
    CheckSize(width, height);
    return ToBitmap(
        Own(IMG_LoadSizedSVG_RW(Open(file).get(), static_cast<int>(width), static_cast<int>(height))));
}

Bytes Bitmap::ToPng() const {
    const Surface surface = Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) std::memcpy(Row(*surface, y), &At(0, y), width * sizeof(Color32));

    // Room enough for pixels that do not compress at all. What is never written to takes no memory.
    const size_t room = pixels.size() * (sizeof(Color32) + 2) + 1024;
    const auto file = std::make_unique_for_overwrite<uint8_t[]>(room);
    const Stream stream = Own(SDL_RWFromMem(file.get(), static_cast<int>(room)));
    // The 0 leaves the stream open, since its position afterwards gives the length of the file.
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) Refuse();
    return {file.get(), file.get() + SDL_RWtell(stream.get())};
}

}  // namespace engine
