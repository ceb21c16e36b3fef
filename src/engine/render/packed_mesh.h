#pragma once

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/gl_object.h"
#include "engine/render/vertex.h"

namespace engine {

class Mesh;

/// A mesh in the form in which it is drawn: interleaved, and if it is large, sorted into patches that are
/// culled one by one.
class PackedMesh {
public:
    struct Patch {
        Bounds bounds;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    explicit PackedMesh(const Mesh& mesh) : m_mesh(mesh) {}

    /// Does nothing unless the mesh has changed.
    void Refresh();

    std::span<const Vertex> Vertices();
    std::span<const uint32_t> Indices() const { return m_indices; }
    /// None for a mesh that is drawn whole.
    std::span<const Patch> Patches() const { return m_patches; }

    // These bring the card's copy up to date, and need a window.
    void BindVertices();
    void BindIndices();

private:
    void SortIntoPatches();

    const Mesh& m_mesh;
    std::vector<Vertex> m_vertices;  ///< Empty until they are asked for.
    std::vector<uint32_t> m_indices;
    std::vector<Patch> m_patches;
    uint32_t m_revision = 0;
    GlObject m_vertexBuffer{GlObject::Kind::Buffer};
    GlObject m_indexBuffer{GlObject::Kind::Buffer};
};

}  // namespace engine
