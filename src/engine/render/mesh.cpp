/*
 * Keeps the lists of a mesh consistent and what is derived from them current. New data passes
 * `Check` before it replaces the old, so the other methods can index the vertices without testing.
 * Each change to the lists raises `m_revision`, and a change to the vertices also renews
 * `m_bounds`. `Packed` makes the drawable form on first use and refreshes it on each call.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/render/packed_mesh.h"

namespace engine {
namespace {

// An empty list counts as absent. With 4 vertices the indices may be 0 to 3; with none there can
// be no indices either.
void Check(const MeshData& data) {
    const size_t count = data.vertices.size();
    for (const size_t length :
         {data.normals.size(), data.uvs.size(), data.colors.size(), data.glows.size()}) {
        if (length != 0 && length != count) throw ArgumentError("The lists of a mesh differ in length");
    }
    if (data.indices.size() % 3 != 0 ||
        std::ranges::any_of(data.indices, [count](uint32_t i) { return i >= count; })) {
        throw ArgumentError("The indices of a mesh do not make triangles of its vertices");
    }
}

}  // namespace

Bounds BoundsOf(std::span<const Vec3> points) {
    if (points.empty()) return {};
    // Starts at a real point, since a box begun at the origin would stretch to it: x values of 2
    // and 5 must give 2..5.
    Bounds bounds{points[0], points[0]};
    for (const Vec3& point : points) bounds.Encapsulate(point);
    return bounds;
}

void AppendTriangles(std::vector<uint32_t>& indices, std::span<const uint32_t> triangles, uint32_t base,
                     bool reversed) {
    const size_t second = reversed ? 2 : 1;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // Swapping the last two corners turns the triangle over: with a base of 10, corners 0 1 2
        // become 10 11 12, or 10 12 11 when reversed.
        for (const size_t corner : {i, i + second, i + 3 - second})
            indices.push_back(base + triangles[corner]);
    }
}

Mesh::Mesh(MeshData data) {
    SetData(std::move(data));
}

// Defined here, where `PackedMesh` is complete, as the `unique_ptr` needs to delete it.
Mesh::~Mesh() = default;

void Mesh::SetData(MeshData data) {
    Check(data);
    m_data = std::move(data);
    WhenVerticesChanged();
}

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    if (vertices.size() != m_data.vertices.size())
        throw ArgumentError("The mesh has another number of vertices");
    std::ranges::copy(vertices, m_data.vertices.begin());
    WhenVerticesChanged();
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    if (normals.size() != m_data.vertices.size())
        throw ArgumentError("A mesh needs one normal for each vertex");
    m_data.normals.assign(normals.begin(), normals.end());
    ++m_revision;
}

void Mesh::WhenVerticesChanged() {
    m_bounds = BoundsOf(m_data.vertices);
    ++m_revision;
}

void Mesh::RecalculateNormals() {
    const std::vector<Vec3>& at = m_data.vertices;
    m_data.normals.assign(at.size(), Vec3());
    for (size_t first = 0; first < m_data.indices.size(); first += 3) {
        const std::span corners(&m_data.indices[first], 3);
        // The cross product is as long as twice the triangle's area, so large triangles weigh more
        // in the mean.
        const Vec3 weighted = glm::cross(at[corners[1]] - at[corners[0]], at[corners[2]] - at[corners[0]]);
        for (const uint32_t corner : corners) m_data.normals[corner] += weighted;
    }
    for (Vec3& normal : m_data.normals) normal = UnitNormal(normal);
    ++m_revision;
}

Shared<Mesh> Mesh::Clone() const {
    // Only the lists are handed over: the clone has no parts, is not marked dynamic and counts its
    // revisions afresh.
    auto clone = std::make_shared<Mesh>(m_data);
    clone->SetName(Name());
    return clone;
}

Shared<Resource> Mesh::FindPart(std::string_view name) const {
    const auto found = m_parts.find(name);
    return found != m_parts.end() ? found->second : nullptr;
}

void Mesh::AddPart(const std::string& name, Shared<Mesh> part) {
    // Renames the shared mesh itself, so other holders of it see the new name too.
    part->SetName(name);
    m_parts[name] = std::move(part);
}

PackedMesh& Mesh::Packed() const {
    if (!m_packed) m_packed = std::make_unique<PackedMesh>(*this);
    m_packed->Refresh();
    return *m_packed;
}

}  // namespace engine
