#pragma once

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/vertex.h"

namespace engine {

/// The triangles of one graphic, in its object's space. Clearing and refilling one allocates nothing.
class VertexBuilder {
public:
    std::span<const Vertex> Vertices() const { return m_triangles.vertices; }
    std::span<const uint32_t> Indices() const { return m_triangles.indices; }
    bool IsEmpty() const { return m_triangles.indices.empty(); }
    void Clear() { m_triangles.Clear(); }

    /// Answers the vertex's index.
    uint32_t AddVertex(const Vec2& position, const Vec2& uv, Color32 color);
    /// Throws `ArgumentError` for a vertex that has not been added.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(const Rect& area, const Rect& uv, Color32 color);
    /// Adds another builder's triangles, and answers the new vertices for changing.
    std::span<Vertex> Append(const VertexBuilder& other);

private:
    uint32_t VertexCount() const { return static_cast<uint32_t>(m_triangles.vertices.size()); }

    Triangles m_triangles;
};

}  // namespace engine
