#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/render/gl_object.h"
#include "engine/render/pixel_runs.h"

namespace engine {

enum class TextureFormat {
    Rgba,   ///< Four bytes a pixel, with straight alpha.
    Alpha,  ///< One byte a pixel: the alpha of white.
};

/// Pixels to draw with; (0, 0) is the bottom left, in pixels and in texture coordinates. They are kept in
/// memory and go to the graphics card when drawn. Shaders read them with premultiplied alpha.
class Texture : public Resource {
public:
    /// Starts transparent. Throws `ArgumentError` for a side outside 1..`Bitmap::kMaxSide`.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba);
    explicit Texture(const Bitmap& bitmap);
    /// Stays in memory in that form, unless its pixels are changed.
    explicit Texture(PixelRuns runs);

    /// One white pixel.
    static const Shared<Texture>& White();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vec2 Size() const { return {m_width, m_height}; }

    /// Starts afresh, transparent, at this size.
    void Reset(int width, int height);
    /// Replaces a rectangle with tightly packed rows, the lowest first. Throws `ArgumentError` when it leaves
    /// the texture or `pixels` is of another size.
    void SetPixels(int x, int y, int width, int height, ByteView pixels);
    /// Throws `ArgumentError` outside the texture.
    Color32 Pixel(int x, int y) const;

    /// Whether it tiles outside 0..1, instead of stretching its edge.
    void SetRepeats(bool repeats);
    /// Binds it to the active texture unit, bringing the card's copy up to date. Needs a window.
    void Bind() const;

protected:
    uint32_t GlId() const { return m_texture.Id(); }

private:
    size_t PixelSize() const { return m_format == TextureFormat::Rgba ? 4 : 1; }
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * m_width + x) * PixelSize(); }
    void RequireInside(int x, int y, int width, int height) const;
    void Allocate() const;
    void UploadChangedRows() const;

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format;
    bool m_repeats = false;
    Bytes m_pixels;  ///< Empty while there are runs.
    std::optional<PixelRuns> m_runs;
    mutable GlObject m_texture{GlObject::Kind::Texture};
    mutable int m_changedFrom = 0;
    mutable int m_changedTo = 0;
};

/// A texture that a camera draws into, with a depth and a stencil buffer of its own.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}

    /// Makes it the target of drawing. Needs a window.
    void BindAsTarget() const;
    /// What was last drawn into it. Throws `InvalidOperationError` without a window.
    Bitmap ReadPixels() const;

private:
    using Texture::Reset;

    mutable GlObject m_framebuffer{GlObject::Kind::Framebuffer};
    mutable GlObject m_depthStencil{GlObject::Kind::Renderbuffer};
};

}  // namespace engine
