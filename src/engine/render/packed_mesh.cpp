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
    if (!data.uvs.empty()) vertex.uv = data.uvs[i];
    if (!data.colors.empty()) vertex.color = data.colors[i];
    if (!data.normals.empty()) vertex.SetNormal(data.normals[i]);
    if (!data.glows.empty()) vertex.glow = Vertex::Pack(data.glows[i]);
    return vertex;
}

template <class T>
void BindBuffer(GlObject& buffer, GLenum target, const std::vector<T>& content) {
    if (buffer.Ensure()) return FillBuffer<T>(buffer, target, content, GL_STATIC_DRAW);
    glBindBuffer(target, buffer.Id());
}

}  // namespace

void PackedMesh::Refresh(const Mesh& mesh) {
    if (m_revision == mesh.Revision()) return;
    m_revision = mesh.Revision();

    const MeshData& data = mesh.Data();
    m_triangles.vertices.resize(data.vertices.size());
    for (size_t i = 0; i < data.vertices.size(); ++i) m_triangles.vertices[i] = Interleave(data, i);
    m_triangles.indices = data.indices;
    m_patches.clear();
    if (!mesh.IsDynamic() && data.indices.size() / 3 > kMostTrianglesDrawnWhole)
        SortIntoPatches(mesh.GetBounds());
    m_vertexBuffer.Release();
    m_indexBuffer.Release();
}

// Large meshes are landscapes, so the patches are the cells of a level grid.
void PackedMesh::SortIntoPatches(const Bounds& bounds) {
    const float triangles = static_cast<float>(m_triangles.indices.size()) / 3;
    const int across =
        std::min(kMostPatchesAcross, static_cast<int>(std::sqrt(triangles / kTrianglesPerPatch)));
    const auto slot = [&](const Vec3& point, int axis) {
        const float fraction = InverseLerp(bounds.min[axis], bounds.max[axis], point[axis]);
        return std::min(across - 1, static_cast<int>(fraction * static_cast<float>(across)));
    };

    std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(across) * across);
    for (auto corner = m_triangles.indices.begin(); corner != m_triangles.indices.end(); corner += 3) {
        const Vec3& point = m_triangles.vertices[*corner].position;
        std::vector<uint32_t>& cell = cells[slot(point, 2) * across + slot(point, 0)];
        cell.insert(cell.end(), corner, corner + 3);
    }

    m_triangles.indices.clear();
    for (const std::vector<uint32_t>& cell : cells) {
        if (cell.empty()) continue;
        const Vec3& first = m_triangles.vertices[cell[0]].position;
        Patch patch{{first, first},
                    static_cast<uint32_t>(m_triangles.indices.size()),
                    static_cast<uint32_t>(cell.size())};
        for (const uint32_t index : cell) patch.bounds.Encapsulate(m_triangles.vertices[index].position);
        m_patches.push_back(patch);
        m_triangles.indices.insert(m_triangles.indices.end(), cell.begin(), cell.end());
    }
}

void PackedMesh::BindVertices() {
    BindBuffer(m_vertexBuffer, GL_ARRAY_BUFFER, m_triangles.vertices);
}

void PackedMesh::BindIndices() {
    BindBuffer(m_indexBuffer, GL_ELEMENT_ARRAY_BUFFER, m_triangles.indices);
}

}  // namespace engine
