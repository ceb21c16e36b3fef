#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/gl_object.h"

namespace engine {

class Camera;
class DirectionalLight;

/// The projection along the light that just holds the places where the camera can see a shadow, and what
/// stands between them and the light; none if there are no such places. While the camera moves without
/// turning, its texels stay where they are in the world, so that the edges of shadows do not crawl.
std::optional<Mat4> FitShadowVolume(const Camera& camera, const DirectionalLight& light);

/// The depths that the light sees.
class ShadowMap {
public:
    /// The side that a light's map has, in texels.
    static int SideFor(const DirectionalLight& light);

    /// Clears it and makes it the target of drawing.
    void BeginDrawing(int side);
    /// Hands it to the shaders.
    void EndDrawing() const;

private:
    GlObject m_texture{GlObject::Kind::Texture};
    GlObject m_framebuffer{GlObject::Kind::Framebuffer};
    int m_side = 0;
};

}  // namespace engine
