/*
 * Collects the vertices of a mesh and the indices that join them into triangles, checking or
 * shifting indices so that they fit this builder's own list.
 */
#include "engine/ui/vertex_builder.h"

#include "engine/core/errors.h"

namespace engine {

uint32_t VertexBuilder::AddVertex(const Vec2& position, const Vec2& uv, Color32 color) {
    m_triangles.vertices.push_back({Vec3(position, 0), uv, color});
    return VertexCount() - 1;
}

void VertexBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Checked before storing, so a refused triangle leaves the builder as it was.
    if (std::max({a, b, c}) >= VertexCount())
        throw ArgumentError("A triangle names a vertex that does not exist");
    m_triangles.indices.insert(m_triangles.indices.end(), {a, b, c});
}

void VertexBuilder::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
    const uint32_t first = VertexCount();
    // The corners run bottom left, top left, top right, bottom right, and `uv` is walked in step
    // with the area.
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
        AddVertex(area.Min() + corner * area.Size(), uv.Min() + corner * uv.Size(), color);
    m_triangles.AddQuad(first, first + 1, first + 2, first + 3);
}

std::span<Vertex> VertexBuilder::Append(const VertexBuilder& other) {
    const uint32_t first = VertexCount();
    m_triangles.vertices.insert(m_triangles.vertices.end(), other.Vertices().begin(), other.Vertices().end());
    // Behind 4 vertices already here, the other builder's index 2 becomes 6.
    for (const uint32_t index : other.Indices()) m_triangles.indices.push_back(first + index);
    // Points into the vector, so it holds only until more vertices are added.
    return std::span(m_triangles.vertices).subspan(first);
}

}  // namespace engine
