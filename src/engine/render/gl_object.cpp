/*
 * Creates OpenGL objects on demand and remembers the context each was made in. `Ensure` makes one
 * when the remembered context is not the current one, and `Release` deletes only within the same
 * context, since an old id could name something else in a new one.
 */
#include "engine/render/gl_object.h"

#include "engine/platform/window.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

/// A context takes its objects with it, so each starts a count of its own.
int& Count() {
    static uint32_t context = 0;
    static int count = 0;
    if (context != Window::ContextId()) count = 0;
    context = Window::ContextId();
    return count;
}

}  // namespace

int GlObject::LiveCount() {
    return Count();
}

bool GlObject::Ensure() {
    RequireWindow();
    // An empty object has context 0, which cannot match here because a window is required above.
    // An id from an earlier context is simply replaced, having gone with that context.
    if (m_context == Window::ContextId()) return false;
    switch (m_kind) {
        case Kind::Buffer: glGenBuffers(1, &m_id); break;
        case Kind::Texture: glGenTextures(1, &m_id); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &m_id); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &m_id); break;
        case Kind::Program: m_id = glCreateProgram(); break;
    }
    m_context = Window::ContextId();
    ++Count();
    return true;
}

void GlObject::Release() {
    // Without a window the current id is 0 too, so an empty object would match it but for the
    // first test.
    if (m_context != 0 && m_context == Window::ContextId()) {
        switch (m_kind) {
            case Kind::Buffer: glDeleteBuffers(1, &m_id); break;
            case Kind::Texture: glDeleteTextures(1, &m_id); break;
            case Kind::Renderbuffer: glDeleteRenderbuffers(1, &m_id); break;
            case Kind::Framebuffer: glDeleteFramebuffers(1, &m_id); break;
            case Kind::Program: glDeleteProgram(m_id); break;
        }
        --Count();
    }
    // Clearing both makes a second release do nothing and lets `Ensure` create the object anew.
    m_id = 0;
    m_context = 0;
}

}  // namespace engine
