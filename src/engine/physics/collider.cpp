/*
 * Ties collider components to their physics proxies and computes their shapes in world space.
 * Switching a collider on registers its proxy and attaches it to a rigid body; a later change only
 * reattaches it, which marks it stale, and the shape is read again at the next refresh.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/reflection.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Base<Component>().Field("isTrigger", &Collider::m_isTrigger);
}

Collider::Collider() = default;
// Defined here because the header only declares ColliderProxy, and unique_ptr needs the full type
// to delete it.
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == m_isTrigger) return;
    // Must run while the old flag still holds: PhysicsWorld picks the roster by IsTrigger, and
    // would look for the proxy in the wrong one.
    if (IsActiveAndEnabled()) WhenDisabled();
    m_isTrigger = isTrigger;
    if (IsActiveAndEnabled()) WhenEnabled();
}

void Collider::WhenEnabled() {
    if (!m_proxy) m_proxy = std::make_unique<ColliderProxy>(*this);
    PhysicsWorld::Current().Add(*m_proxy);
    Reattach();
}

void Collider::WhenDisabled() {
    PhysicsWorld::Current().Remove(*m_proxy);
    m_proxy->Attach(nullptr);
}

void Collider::Reattach() {
    // A collider that is off can skip this, since WhenEnabled attaches it anew. Triggers attach to
    // no body and so add nothing to its shape.
    if (IsActiveAndEnabled())
        m_proxy->Attach(m_isTrigger ? nullptr : Owner().GetComponentInParent<RigidBody>());
}

void PrimitiveCollider::Describe(TypeBuilder<PrimitiveCollider>& type) {
    type.Base<Collider>().Field("center", &PrimitiveCollider::m_center);
}

Shape PrimitiveCollider::Place(Shape::Kind kind, const Vec3& halfSize, float radius) const {
    // Only the centre goes through the whole transform; callers pass sizes that are already
    // scaled.
    return {kind, GetTransform().TransformPoint(m_center), GetTransform().Rotation(), halfSize, radius};
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<PrimitiveCollider>().Field("size", &BoxCollider::m_size);
}

Shape BoxCollider::WorldShape() const {
    // abs keeps mirrored objects valid: size 1 at scale (2, -4, 1) gives half sizes (1, 2, 0.5).
    return Place(Shape::Kind::Box, glm::abs(m_size * GetTransform().WorldScale()) / 2.f, 0);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<PrimitiveCollider>().Field("radius", &SphereCollider::m_radius);
}

Shape SphereCollider::WorldShape() const {
    const Vec3 radii = glm::abs(m_radius * GetTransform().WorldScale());
    // A sphere is a capsule whose straight part has no length.
    return Place(Shape::Kind::Capsule, {}, std::max({radii.x, radii.y, radii.z}));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<PrimitiveCollider>()
        .Field("radius", &CapsuleCollider::m_radius)
        .Field("height", &CapsuleCollider::m_height);
}

Shape CapsuleCollider::WorldShape() const {
    const Vec3 reach = glm::abs(Vec3(m_radius, m_height / 2, m_radius) * GetTransform().WorldScale());
    const float radius = std::max(reach.x, reach.z);
    // Radius 0.5 and height 2 at scale (1, 2, 3) reach (0.5, 2, 1.5), so the radius is 1.5 and the
    // half length 0.5. A height below the diameter leaves a sphere.
    return Place(Shape::Kind::Capsule, {0, std::max(reach.y - radius, 0.f), 0}, radius);
}

}  // namespace engine
