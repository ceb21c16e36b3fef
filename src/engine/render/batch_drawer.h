#pragma once

#include "engine/render/batcher.h"
#include "engine/render/gl_object.h"

namespace engine {

/// The uniform block "View" of the shaders.
struct ViewBlock {
    Mat4 worldToClip;
    Mat4 worldToShadow;
    Vec4 toSun;
    Color sunColor = kBlack;
    Color skyColor;
    Color groundColor;
    Color fogColor;
    Vec4 fogPlane;
    Vec2 shadowTexel;
    float shadowStrength = 0;
    float padding = 0;
};

/// What all the batches that are drawn in one go have in common.
struct Pass {
    ViewBlock view;
    Rect area;              ///< The pixels of the target that it may touch.
    unsigned features = 0;  ///< Of `Shader::Feature`, those that shadows and fog call for.
    bool hasDepth = true;
    bool drawsBackFaces = false;  ///< In place of the front ones.
};

/// Makes the draw calls for batches, into the bound framebuffer.
class BatchDrawer {
public:
    void Draw(const Batcher& batcher, const Pass& pass, DrawStats& stats);

private:
    /// Answers false for a state that cannot be drawn with.
    bool Apply(const DrawState& state, const Pass& pass);
    void BindGeometry(const Batch& batch) const;

    GlObject m_vertices{GlObject::Kind::Buffer};
    GlObject m_indices{GlObject::Kind::Buffer};
    GlObject m_instances{GlObject::Kind::Buffer};
    GlObject m_view{GlObject::Kind::Buffer};
    GlObject m_surface{GlObject::Kind::Buffer};
};

}  // namespace engine
