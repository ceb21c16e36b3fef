/*
 * Rewrites a graphic's vertices so that shifted copies in the effect's colour lie beneath the
 * original. Enabling, disabling and the setters only mark the graphic's vertices dirty; the copies
 * are made when `ModifyMesh` is called. `Shadow` hands one offset and `Outline` eight to the same
 * `AddCopiesBeneath`.
 */
#include "engine/ui/mesh_effects.h"

#include <array>

#include "engine/core/reflection.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_builder.h"

namespace engine {

void MeshEffect::MarkGraphicDirty() const {
    if (Graphic* graphic = FindEnabled<Graphic>(Owner())) graphic->MarkVerticesDirty();
}

void Shadow::Describe(TypeBuilder<Shadow>& type) {
    type.Base<Component>()
        .Field("effectColor", &Shadow::m_effectColor)
        .Field("effectDistance", &Shadow::m_effectDistance);
}

void Shadow::SetEffectColor(const Color& color) {
    if (Assign(m_effectColor, color)) MarkGraphicDirty();
}

void Shadow::SetEffectDistance(const Vec2& distance) {
    if (Assign(m_effectDistance, distance)) MarkGraphicDirty();
}

void Shadow::ModifyMesh(VertexBuilder& vertices) const {
    AddCopiesBeneath(vertices, {&m_effectDistance, 1});
}

void Shadow::AddCopiesBeneath(VertexBuilder& vertices, std::span<const Vec2> offsets) const {
    static VertexBuilder original;
    original = vertices;
    // What is appended first lies beneath, so the builder is emptied and the original goes back in
    // last.
    vertices.Clear();
    for (const Vec2& offset : offsets) {
        for (Vertex& vertex : vertices.Append(original)) {
            vertex.position += Vec3(offset, 0);
            // The alphas multiply: a vertex at alpha 0.5 under the default effect alpha of 0.5
            // gives a copy at 0.25.
            vertex.color = Color32::From(m_effectColor.WithAlpha(m_effectColor.a * vertex.color.ToColor().a));
        }
    }
    vertices.Append(original);
}

void Outline::ModifyMesh(VertexBuilder& vertices) const {
    // Four copies would leave notches in a thick outline.
    std::array<Vec2, 8> offsets;
    for (size_t i = 0; i < offsets.size(); ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / offsets.size();
        // With a distance of (1, -1), index 0 gives (1, 0) and index 1 about (0.71, -0.71).
        offsets[i] = EffectDistance() * Vec2(std::cos(angle), std::sin(angle));
    }
    AddCopiesBeneath(vertices, offsets);
}

}  // namespace engine
