#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/resource.h"

namespace engine {

class PackedMesh;

/// The lists of a mesh. Each list of attributes is empty or as long as `vertices`.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  ///< Three for each triangle, clockwise seen from its front.
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<float> glows;  ///< In 0..1: how far the colour shows whatever the light.
};

/// Of size zero for no points.
Bounds BoundsOf(std::span<const Vec3> points);

/// The unit vector along a normal of any length, however small its triangle; up for zero.
inline Vec3 UnitNormal(const Vec3& normal) {
    const float length = glm::length(normal);
    return length > 0 ? normal / length : kUp;
}

/// Whether the matrix mirrors space, which turns triangles inside out.
inline bool Mirrors(const Mat4& matrix) {
    return glm::dot(Vec3(matrix[0]), glm::cross(Vec3(matrix[1]), Vec3(matrix[2]))) < 0;
}

/// The matrix that carries normals along with `matrix`, but for their length.
inline Mat4 NormalMatrix(const Mat4& matrix) {
    const Vec3 x = matrix[0], y = matrix[1], z = matrix[2];
    const Mat4 cofactors(Vec4(glm::cross(y, z), 0), Vec4(glm::cross(z, x), 0), Vec4(glm::cross(x, y), 0),
                         Vec4());
    return Mirrors(matrix) ? -cofactors : cofactors;
}

/// Appends `triangles`, whose vertices now start at `base`; `reversed` turns them to face the other way.
void AppendTriangles(std::vector<uint32_t>& indices, std::span<const uint32_t> triangles, uint32_t base,
                     bool reversed);

/// Triangles in an object's space. They are kept in memory and go to the graphics card when drawn.
class Mesh : public Resource {
public:
    explicit Mesh(MeshData data = {});
    ~Mesh() override;

    const MeshData& Data() const { return m_data; }
    /// Throws `ArgumentError` for lists of unequal length or an index without a vertex.
    void SetData(MeshData data);

    const std::vector<Vec3>& Vertices() const { return m_data.vertices; }
    const std::vector<uint32_t>& Indices() const { return m_data.indices; }
    /// Moves the vertices. Throws `ArgumentError` for another number of them.
    void SetVertices(std::span<const Vec3> vertices);
    /// Throws `ArgumentError` unless there is one for each vertex.
    void SetNormals(std::span<const Vec3> normals);
    /// Gives each vertex the mean direction of the triangles that use it.
    void RecalculateNormals();

    /// Always up to date.
    const Bounds& GetBounds() const { return m_bounds; }
    /// Grows with every change, so others can cache what they derive from the mesh.
    uint32_t Revision() const { return m_revision; }

    /// Says that it changes often, which spares it preparations that only pay over many frames.
    void MarkDynamic() { m_dynamic = true; }
    bool IsDynamic() const { return m_dynamic; }

    /// An independent mesh of the same name and triangles.
    Shared<Mesh> Clone() const;

    /// The named meshes of a model file.
    Shared<Resource> FindPart(std::string_view name) const override;
    void AddPart(const std::string& name, Shared<Mesh> part);

    /// The form in which it is drawn.
    PackedMesh& Packed() const;

private:
    void WhenVerticesChanged();

    MeshData m_data;
    Bounds m_bounds;
    uint32_t m_revision = 0;
    bool m_dynamic = false;
    std::map<std::string, Shared<Mesh>, std::less<>> m_parts;
    mutable std::unique_ptr<PackedMesh> m_packed;
};

}  // namespace engine
