#pragma once

#include "engine/core/geometry.h"
#include "engine/render/gl_object.h"

namespace engine {

/// Stands in for the screen while a camera draws with anti-aliasing.
class MultisampleBuffer {
public:
    /// Takes the place of the screen's framebuffer, which must be bound.
    void BeginDrawing();
    /// Averages the samples of `area` onto the screen.
    void Resolve(const Rect& area) const;
    void Release();

private:
    GlObject m_framebuffer{GlObject::Kind::Framebuffer};
    GlObject m_color{GlObject::Kind::Renderbuffer};
    GlObject m_depthStencil{GlObject::Kind::Renderbuffer};
    glm::ivec2 m_size;
};

}  // namespace engine
