/*
 * Keeps a texture's pixels in memory and copies them to the graphics card when it is bound. Writes
 * only widen a range of changed rows; Bind creates the card's texture if there is none, which
 * marks every row, and then uploads that range. Colours are premultiplied on the way up and
 * divided by alpha again when a render target is read back.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/errors.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

// Works in place on its own copy. Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600
// + 127) / 255 = 100.
Bytes Premultiplied(Bytes rgba) {
    for (uint8_t *pixel = rgba.data(), *end = pixel + rgba.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>((pixel[i] * alpha + 127) / 255);
    }
    return rgba;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format) : m_format(format) {
    Reset(width, height);
}

Texture::Texture(const Bitmap& bitmap) : Texture(bitmap.width, bitmap.height) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(bitmap.pixels.data());
    SetPixels(0, 0, m_width, m_height, {bytes, bitmap.pixels.size() * sizeof(Color32)});
}

Texture::Texture(PixelRuns runs)
    : m_width(runs.Width()),
      m_height(runs.Height()),
      m_format(TextureFormat::Rgba),
      m_runs(std::move(runs)) {}

const Shared<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Bitmap(1, 1));
    return white;
}

// The card's storage has a fixed size, so it is released rather than resized. The range of changed
// rows may stay stale, as Allocate overwrites it.
void Texture::Reset(int width, int height) {
    Bitmap::CheckSize(width, height);
    m_width = width;
    m_height = height;
    m_pixels.assign(Offset(0, height), 0);
    m_runs.reset();
    m_texture.Release();
}

void Texture::RequireInside(int x, int y, int width, int height) const {
    // Subtracting from the texture's side, instead of adding x and width, cannot overflow once
    // negative values are ruled out.
    if (std::min({x, y, width, height}) < 0 || width > m_width - x || height > m_height - y) {
        throw ArgumentError("The pixels lie outside the texture");
    }
}

void Texture::SetPixels(int x, int y, int width, int height, ByteView pixels) {
    RequireInside(x, y, width, height);
    const size_t rowSize = width * PixelSize();
    if (pixels.size() != rowSize * height) throw ArgumentError("The pixels do not fill the rectangle");
    if (pixels.empty()) return;
    // The first real write gives up the runs for plain pixels; an empty one has returned before
    // this and leaves them as they are.
    if (m_runs) m_pixels = std::exchange(m_runs, std::nullopt)->Expand();

    for (int row = 0; row < height; ++row) {
        std::memcpy(&m_pixels[Offset(x, y + row)], &pixels[row * rowSize], rowSize);
    }
    // One range covers all writes since the last upload: rows 2 to 4 and then 10 to 12 give 2 to
    // 12. From equal to to means that nothing is pending.
    m_changedFrom = m_changedFrom < m_changedTo ? std::min(m_changedFrom, y) : y;
    m_changedTo = std::max(m_changedTo, y + height);
}

Color32 Texture::Pixel(int x, int y) const {
    RequireInside(x, y, 1, 1);
    if (m_runs) return m_runs->At(x, y);
    const uint8_t* at = &m_pixels[Offset(x, y)];
    if (m_format == TextureFormat::Alpha) return {255, 255, 255, at[0]};
    return {at[0], at[1], at[2], at[3]};
}

// The wrap mode is set only in Allocate, so the card's texture is dropped and the next Bind makes
// it anew.
void Texture::SetRepeats(bool repeats) {
    m_repeats = repeats;
    m_texture.Release();
}

void Texture::Bind() const {
    const bool isNew = m_texture.Ensure();
    glBindTexture(GL_TEXTURE_2D, m_texture.Id());
    if (isNew) Allocate();
    if (m_changedFrom < m_changedTo) UploadChangedRows();
}

void Texture::Allocate() const {
    const bool alphaOnly = m_format == TextureFormat::Alpha;
    glTexStorage2D(GL_TEXTURE_2D, 1, alphaOnly ? GL_R8 : GL_RGBA8, m_width, m_height);
    SetSampling(m_repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // Copies the red channel to the other three, so that a shader reads (a, a, a, a), which is
    // white premultiplied by alpha.
    if (alphaOnly) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    m_changedFrom = 0;
    m_changedTo = m_height;
}

void Texture::UploadChangedRows() const {
    const int rows = m_changedTo - m_changedFrom;
    const auto upload = [&](GLenum layout, ByteView bytes) {
        // Rows are tightly packed; the default alignment of 4 would misread one-byte rows whose
        // width is no multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_changedFrom, m_width, rows, layout, GL_UNSIGNED_BYTE,
                        bytes.data());
    };
    if (m_runs) {
        // Expands everything, which fits because a texture with runs has only ever all of its rows
        // pending: SetPixels drops the runs.
        upload(GL_RGBA, Premultiplied(m_runs->Expand()));
    } else if (const ByteView changed = ByteView(m_pixels).subspan(Offset(0, m_changedFrom), Offset(0, rows));
               m_format == TextureFormat::Alpha) {
        upload(GL_RED, changed);
    } else {
        upload(GL_RGBA, Premultiplied({changed.begin(), changed.end()}));
    }
    m_changedFrom = m_changedTo = 0;
}

void RenderTexture::BindAsTarget() const {
    Bind();
    const bool isNew = m_framebuffer.Ensure();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.Id());
    // Attached on each call, since SetRepeats may have led to a new texture. The depth buffer
    // stays, as the size cannot change from outside.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GlId(), 0);
    if (isNew) {
        AttachRenderbuffer(m_depthStencil, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, Width(),
                           Height());
    }
}

Bitmap RenderTexture::ReadPixels() const {
    BindAsTarget();
    Bitmap bitmap = ReadFramebuffer(Width(), Height());
    for (Color32& pixel : bitmap.pixels) {
        const Color stored = pixel.ToColor();
        // Undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5. Alpha 0 is skipped, as it
        // would divide by zero.
        if (pixel.a != 0) pixel = Color32::From((stored * (1 / stored.a)).WithAlpha(stored.a));
    }
    return bitmap;
}

}  // namespace engine
