/*
 * Gives a mesh's triangles as a shape, scaled and centred on their bounds. The scaled copy is
 * cached, so moving or turning the object reuses the same list, and only a new scale or a newly
 * set mesh builds another.
 */
#include "engine/physics/mesh_collider.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/render/mesh.h"

namespace engine {

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Field("mesh", &MeshCollider::m_mesh);
}

void MeshCollider::SetSharedMesh(const Shared<Mesh>& mesh) {
    // The cache is checked against the scale alone, so it would go on serving the old mesh.
    m_scaled = {};
    Reshape(m_mesh, mesh);
}

Shape MeshCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.WorldScale();
    if (!m_scaled.triangles || m_scaled.scale != scale) m_scaled = Scale(scale);
    return {.kind = Shape::Kind::Mesh,
            .center = transform.Position() + transform.Rotation() * m_scaled.bounds.Center(),
            .rotation = transform.Rotation(),
            .halfSize = m_scaled.bounds.Size() / 2.f,
            .triangles = m_scaled.triangles};
}

MeshCollider::Scaled MeshCollider::Scale(const Vec3& scale) const {
    auto corners = std::make_shared<std::vector<Vec3>>();
    // The list is empty but not null: the cache counts as filled, and BulletShape can look into
    // it.
    if (!m_mesh) return {scale, {}, corners};
    const Bounds bounds = m_mesh->GetBounds().Transformed(Compose({}, Quat(), scale));
    corners->reserve(m_mesh->Indices().size());
    for (const uint32_t index : m_mesh->Indices())
        corners->push_back(m_mesh->Vertices()[index] * scale - bounds.Center());
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    // An odd number of negative scales flips each triangle's winding. Reversing the whole list
    // flips it back: a b c d e f becomes f e d, c b a.
    if (mirrored) std::reverse(corners->begin(), corners->end());
    return {scale, bounds, corners};
}

}  // namespace engine
