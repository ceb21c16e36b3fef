/*
 * Keeps a mesh in the form the graphics card takes: interleaved vertices, and indices that for
 * large static meshes are sorted into patches with bounds of their own. `Refresh` compares
 * revisions and releases both buffers after a change; the next bind of each fills it again. A
 * changed mesh therefore needs `Refresh` before it is bound.
 */
#include "engine/render/packed_mesh.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr size_t kMostTrianglesDrawnWhole = 2000;
constexpr float kTrianglesPerPatch = 100;
constexpr int kMostPatchesAcross = 32;

Vertex Interleave(const MeshData& data, size_t i) {
    Vertex vertex{data.vertices[i]};
    // Empty lists are optional attributes, whose vertex defaults stay; a list that is not empty is
    // read at the same index as the places.
    if (!data.uvs.empty()) vertex.uv = data.uvs[i];
    if (!data.colors.empty()) vertex.color = data.colors[i];
    if (!data.normals.empty()) vertex.SetNormal(data.normals[i]);
    if (!data.glows.empty()) vertex.glow = Vertex::Pack(data.glows[i]);
    return vertex;
}

}  // namespace

void PackedMesh::Refresh() {
    if (m_revision == m_mesh.Revision()) return;
    m_revision = m_mesh.Revision();

    m_vertices.clear();
    m_indices = m_mesh.Indices();
    m_patches.clear();
    if (!m_mesh.IsDynamic() && m_indices.size() / 3 > kMostTrianglesDrawnWhole) SortIntoPatches();
    m_vertexBuffer.Release();
    m_indexBuffer.Release();
}

std::span<const Vertex> PackedMesh::Vertices() {
    const MeshData& data = m_mesh.Data();
    m_vertices.reserve(data.vertices.size());
    // Goes on from what is there, so a second call adds nothing, and a call after the copy was
    // given up builds it again.
    while (m_vertices.size() < data.vertices.size())
        m_vertices.push_back(Interleave(data, m_vertices.size()));
    return m_vertices;
}

// Large meshes are landscapes, so the patches are the cells of a level grid.
void PackedMesh::SortIntoPatches() {
    const Bounds& bounds = m_mesh.GetBounds();
    // 2001 triangles give 4 cells across, and the limit of 32 is reached at 102400. Since smaller
    // meshes are not sorted, the number cannot fall to 0.
    const float triangles = static_cast<float>(m_indices.size()) / 3;
    const int across =
        std::min(kMostPatchesAcross, static_cast<int>(std::sqrt(triangles / kTrianglesPerPatch)));
    const auto slot = [&](const Vec3& point, int axis) {
        const float fraction = InverseLerp(bounds.min[axis], bounds.max[axis], point[axis]);
        // A point on the far edge has the fraction 1 and would land one cell too far.
        return std::min(across - 1, static_cast<int>(fraction * static_cast<float>(across)));
    };

    std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(across) * across);
    for (auto corner = m_indices.begin(); corner != m_indices.end(); corner += 3) {
        // The first corner picks the cell for the whole triangle, so a triangle may reach beyond
        // it. The patch's bounds are therefore taken from the corners and not from the cell.
        const Vec3& point = m_mesh.Vertices()[*corner];
        std::vector<uint32_t>& cell = cells[slot(point, 2) * across + slot(point, 0)];
        cell.insert(cell.end(), corner, corner + 3);
    }

    m_indices.clear();
    for (const std::vector<uint32_t>& cell : cells) {
        if (cell.empty()) continue;
        const Vec3& first = m_mesh.Vertices()[cell[0]];
        // The bounds start at a real corner, as starting at the origin would stretch them there.
        Patch patch{
            {first, first}, static_cast<uint32_t>(m_indices.size()), static_cast<uint32_t>(cell.size())};
        for (const uint32_t index : cell) patch.bounds.Encapsulate(m_mesh.Vertices()[index]);
        m_patches.push_back(patch);
        m_indices.insert(m_indices.end(), cell.begin(), cell.end());
    }
}

void PackedMesh::BindVertices() {
    if (!m_vertexBuffer.Ensure()) return glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Id());
    FillBuffer(m_vertexBuffer, GL_ARRAY_BUFFER, Vertices(), GL_STATIC_DRAW);
    // Assigning a new vector frees the memory, which `clear` would keep.
    if (!m_patches.empty()) m_vertices = std::vector<Vertex>();  // Megabytes, which only the card needs.
}

void PackedMesh::BindIndices() {
    if (!m_indexBuffer.Ensure()) return glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.Id());
    FillBuffer(m_indexBuffer, GL_ELEMENT_ARRAY_BUFFER, Indices(), GL_STATIC_DRAW);
}

}  // namespace engine
