#pragma once

// For the drawing code's own source files.

#include <span>

#include <GLES3/gl3.h>

#include "engine/core/geometry.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl_object.h"

namespace engine {

/// Throws `InvalidOperationError` without one.
void RequireWindow();

/// The pixels of the bound framebuffer, as they are stored.
Bitmap ReadFramebuffer(int width, int height);

/// Gives `buffer` storage of this size, and attaches it to the bound framebuffer.
void AttachRenderbuffer(GlObject& buffer, GLenum attachment, GLenum format, int width, int height,
                        int samples = 0);

inline void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

/// Confines drawing and clearing to the pixels whose middle lies in `area`.
void SetScissor(const Rect& area);

/// Sets how the bound texture is read.
void SetSampling(GLint wrap);

/// Binds the buffer and replaces its content.
template <class T>
void FillBuffer(GlObject& buffer, GLenum target, std::span<const T> content, GLenum usage) {
    buffer.Ensure();
    glBindBuffer(target, buffer.Id());
    glBufferData(target, static_cast<GLsizeiptr>(content.size_bytes()), content.data(), usage);
}

}  // namespace engine
