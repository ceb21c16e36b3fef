/*
 * Gathers a camera's drawing in multisampled renderbuffers as large as the screen, then blits it
 * down to the default framebuffer. `Resolve` binds only the draw target, so it reads from whatever
 * `BeginDrawing` left bound.
 */
#include "engine/render/multisample_buffer.h"

#include "engine/platform/screen.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

/// What every OpenGL ES 3.0 driver offers.
constexpr int kSamples = 4;

}  // namespace

void MultisampleBuffer::BeginDrawing() {
    const Vec2 size = Screen::Size();
    GLint alphaBits = 0;  // Samples resolve only into their own format.
    // Must precede the binding below, since it asks the framebuffer bound at that moment.
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);

    const bool isNew = m_framebuffer.Ensure();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.Id());
    // The storage is made anew only for a new framebuffer or a changed screen size.
    if (!isNew && m_size == glm::ivec2(size)) return;
    m_size = size;
    AttachRenderbuffer(m_color, GL_COLOR_ATTACHMENT0, alphaBits ? GL_RGBA8 : GL_RGB8, m_size.x, m_size.y,
                       kSamples);
    AttachRenderbuffer(m_depthStencil, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, m_size.x, m_size.y,
                       kSamples);
}

void MultisampleBuffer::Resolve(const Rect& area) const {
    const glm::ivec2 low = area.Min(), high = area.Max();
    // A scissor left on would clip the blit.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(low.x, low.y, high.x, high.y, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void MultisampleBuffer::Release() {
    for (GlObject* part : {&m_framebuffer, &m_color, &m_depthStencil}) part->Release();
}

}  // namespace engine
