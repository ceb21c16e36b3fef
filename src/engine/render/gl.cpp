/*
 * Small OpenGL helpers for drawing; those for framebuffers and sampling act on whatever is bound,
 * so the caller must bind first.
 */
#include "engine/render/gl.h"

#include <glm/common.hpp>

#include "engine/platform/window.h"

namespace engine {

void RequireWindow() {
    if (Window::ContextId() == 0) throw InvalidOperationError("There is no window to draw in");
}

Bitmap ReadFramebuffer(int width, int height) {
    Bitmap bitmap(width, height);
    // At four bytes a pixel the rows meet GL's default alignment without padding. The bottom row
    // comes first.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

void AttachRenderbuffer(GlObject& buffer, GLenum attachment, GLenum format, int width, int height,
                        int samples) {
    buffer.Ensure();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    // With 0 samples this gives ordinary storage without multisampling.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
}

void SetScissor(const Rect& area) {
    // The edges are rounded, not the size, so areas that share an edge neither overlap nor leave a
    // gap: 0.4 to 10.6 becomes 0 to 11, and a neighbour from 10.6 starts at 11.
    const glm::ivec2 low = glm::round(area.Min());
    const glm::ivec2 size = glm::ivec2(glm::round(area.Max())) - low;
    glEnable(GL_SCISSOR_TEST);
    glScissor(low.x, low.y, size.x, size.y);
}

void SetSampling(GLint wrap) {
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
