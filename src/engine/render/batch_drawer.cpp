/*
 * Uploads what a Batcher has gathered and makes one instanced draw call for each batch whose state
 * can be applied. Draw sets what the whole pass shares and then keeps to the order of the batches.
 * Apply runs when the state differs from the one in force, while BindGeometry runs before each
 * call, because batches of one state may still take their vertices and indices from different
 * buffers.
 */
#include "engine/render/batch_drawer.h"

#include <cstddef>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/packed_mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// The locations of the prelude's inputs; the matrix takes one for each row.
enum Attribute : GLuint { kPosition, kUv, kColor, kNormal, kTint, kToWorld, kAttributeCount = kToWorld + 3 };

/// The uniform block "Surface" of the shaders.
struct SurfaceBlock {
    // Copied to the buffer byte for byte, so order and sizes have to match the block in the
    // shaders.
    Color color;
    Vec3 emission;
    float saturation = 1;
};

template <class Block>
void SetBlock(GlObject& buffer, GLuint binding, const Block& block) {
    FillBuffer<Block>(buffer, GL_UNIFORM_BUFFER, {&block, 1}, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer.Id());
}

/// OpenGL takes offsets into buffers as pointers.
const void* AsPointer(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

template <class Element>
void PointAt(GLuint attribute, GLint size, GLenum type, size_t offset) {
    // Integer types are normalised, so a colour byte of 255 reaches the shader as 1. The call also
    // records the buffer bound to GL_ARRAY_BUFFER, which therefore has to be bound beforehand.
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(Element), AsPointer(offset));
}

// Colours are expected to be multiplied by their alpha already, hence GL_ONE for the source.
// Additive leaves the target's alpha as it was, and the others add to its coverage.
void ApplyBlend(Blend blend) {
    Switch(GL_BLEND, blend != Blend::Opaque);
    const GLenum kept = blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    glBlendFuncSeparate(GL_ONE, kept, blend == Blend::Additive ? GL_ZERO : GL_ONE, kept);
}

bool IsMask(const Stencil& stencil) {
    return stencil.mode == Stencil::Mode::Push || stencil.mode == Stencil::Mode::Pop;
}

// Draws only where the stencil equals `depth`. A Push at depth 0 raises 0 to 1 within its shape,
// content at depth 1 then shows only there, and a Pop at depth 1 lowers it to 0 again. Masks
// change the stencil alone and write no colour.
void ApplyStencil(const Stencil& stencil) {
    Switch(GL_STENCIL_TEST, stencil.mode != Stencil::Mode::Off);
    glStencilFunc(GL_EQUAL, stencil.depth, 0xff);
    const GLenum change = stencil.mode == Stencil::Mode::Push ? GL_INCR : GL_DECR;
    const bool shows = !IsMask(stencil);
    glStencilOp(GL_KEEP, GL_KEEP, shows ? GL_KEEP : change);
    glColorMask(shows, shows, shows, shows);
}

unsigned FeaturesOf(const DrawState& state, const Texture* texture, const Pass& pass) {
    unsigned features = pass.features;
    if (!state.receiveShadows) features &= ~(Shader::kShadowed | Shader::kSoftShadows);
    if (texture) features |= Shader::kTextured;
    if (IsMask(state.stencil)) features |= Shader::kMasking;
    return features;
}

}  // namespace

void BatchDrawer::Draw(const Batcher& batcher, const Pass& pass, DrawStats& stats) {
    if (batcher.Batches().empty()) return;
    FillBuffer<Vertex>(m_vertices, GL_ARRAY_BUFFER, batcher.Stream().vertices, GL_STREAM_DRAW);
    FillBuffer<uint32_t>(m_indices, GL_ELEMENT_ARRAY_BUFFER, batcher.Stream().indices, GL_STREAM_DRAW);
    FillBuffer(m_instances, GL_ARRAY_BUFFER, batcher.Instances(), GL_STREAM_DRAW);
    SetBlock(m_view, Shader::kViewBlock, pass.view);
    for (GLuint attribute = 0; attribute < kAttributeCount; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Attributes from kTint on advance once per instance, those before it once per vertex.
        glVertexAttribDivisor(attribute, attribute >= kTint);
    }
    glDepthFunc(GL_LEQUAL);
    glCullFace(pass.drawsBackFaces ? GL_FRONT : GL_BACK);

    const DrawState* applied = nullptr;
    for (const Batch& batch : batcher.Batches()) {
        // After a failure `applied` is null, so the next batch tries anew even if its state is the
        // same.
        if (!applied || *applied != batch.state) applied = Apply(batch.state, pass) ? &batch.state : nullptr;
        if (!applied) continue;
        BindGeometry(batch);
        // Mirroring turns the winding of triangles around, so the front is counter-clockwise for
        // such a batch.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                                AsPointer(batch.firstIndex * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.instanceCount));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.indexCount / 3 * batch.instanceCount);
    }
    // If the last batch was a mask, colour writes would otherwise stay off for whatever draws or
    // clears next.
    ApplyStencil({});
}

bool BatchDrawer::Apply(const DrawState& state, const Pass& pass) {
    const Material& material = *state.material;
    // The item's own texture goes before the material's. White counts as none, which selects the
    // shader variant without kTextured.
    const Texture* texture = state.texture ? state.texture : material.texture.get();
    if (texture == Texture::White().get()) texture = nullptr;
    if (!material.shader || !material.shader->Use(FeaturesOf(state, texture, pass))) return false;

    if (texture) texture->Bind();
    const Color& glow = material.emission;
    SetBlock(m_surface, Shader::kSurfaceBlock,
             SurfaceBlock{material.color, {glow.r, glow.g, glow.b}, material.saturation});

    // Blended materials never write depth, and test it only if they ask to; opaque ones do both
    // wherever the pass has depth.
    const bool opaque = material.blend == Blend::Opaque;
    Switch(GL_DEPTH_TEST, pass.hasDepth && (opaque || material.depthTest));
    glDepthMask(opaque);
    Switch(GL_CULL_FACE, !material.twoSided);
    ApplyBlend(material.blend);
    ApplyStencil(state.stencil);
    // An item's clip can only narrow the area of the pass.
    SetScissor(state.clip ? pass.area.Intersection(*state.clip) : pass.area);
    return true;
}

void BatchDrawer::BindGeometry(const Batch& batch) const {
    batch.mesh ? batch.mesh->BindVertices() : glBindBuffer(GL_ARRAY_BUFFER, m_vertices.Id());
    PointAt<Vertex>(kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
    PointAt<Vertex>(kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    PointAt<Vertex>(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    PointAt<Vertex>(kNormal, 4, GL_BYTE, offsetof(Vertex, normal));

    glBindBuffer(GL_ARRAY_BUFFER, m_instances.Id());
    // OpenGL ES 3.0 cannot start at a later instance, so the pointers themselves are moved ahead
    // to the batch's first. The three rows of the matrix have to stand at the start of Instance.
    const size_t first = batch.firstInstance * sizeof(Instance);
    PointAt<Instance>(kTint, 4, GL_UNSIGNED_BYTE, first + offsetof(Instance, tint));
    for (GLuint row = 0; row < 3; ++row)
        PointAt<Instance>(kToWorld + row, 4, GL_FLOAT, first + row * sizeof(Vec4));

    // A patched batch mixes sources: its vertices come from the mesh, but its indices from the
    // stream.
    batch.wholeMesh ? batch.mesh->BindIndices() : glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.Id());
}

}  // namespace engine
