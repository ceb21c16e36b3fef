#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

/// Has the shape of a mesh's triangles, which have two sides and no inside. On a moving rigid body it counts
/// as their convex hull.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    const Shared<Mesh>& SharedMesh() const { return m_mesh; }
    /// The collider keeps a copy of the triangles, so a mesh that has changed must be set again.
    void SetSharedMesh(const Shared<Mesh>& mesh);
    Shape WorldShape() const override;

private:
    /// The mesh at one scale, around the centre of its bounds.
    struct Scaled {
        Vec3 scale;
        Bounds bounds;
        std::shared_ptr<const std::vector<Vec3>> triangles;
    };

    Scaled Scale(const Vec3& scale) const;

    Shared<Mesh> m_mesh;
    mutable Scaled m_scaled;
};

}  // namespace engine
