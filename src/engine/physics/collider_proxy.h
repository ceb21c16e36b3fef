#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/bullet_shape.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {

/// Inline, unlike `Bounds::Overlaps`, and without branches: most of a step's time goes into this test.
inline bool Touch(const Bounds& a, const Bounds& b) {
    return static_cast<int>(a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.z <= b.max.z) &
               (b.min.z <= a.max.z) &&
           a.min.y <= b.max.y && b.min.y <= a.max.y;
}

/// What the physics knows of a collider. Bullet hears of it only when a question needs that.
class ColliderProxy {
public:
    explicit ColliderProxy(Collider& owner) : collider(owner), m_transform(owner.GetTransform()) {}

    /// Whether the collider has moved or changed since the last `Refresh`.
    bool IsStale() const { return m_stamp != m_transform.WorldStamp(); }
    /// Must not be called while it is lent.
    void Refresh();
    /// Makes it a part of `body`, which may be none, and stale.
    void Attach(const Ref<RigidBody>& body);

    bool IsPartOf(const RigidBody& body) const { return m_body == &body; }
    /// Whether a rigid body stands in for it in the simulation.
    bool IsCarried() const { return m_body && m_body->IsSimulated(); }

    /// Made on first use, and brought to its place on each.
    btCollisionObject& BulletObject();

    Collider& collider;
    Bounds bounds;
    /// Rises with each collider that is switched on; 0 while this one is off.
    uint64_t serial = 0;
    bool moved = false;  ///< Since the triggers last looked.
    bool lent = false;   ///< To the simulation of the rigid bodies.
    Shape shape;

private:
    const Transform& m_transform;
    uint64_t m_stamp = 0;
    Ref<RigidBody> m_body;
    std::optional<BulletShape> m_bulletShape;
    std::unique_ptr<btCollisionObject> m_bulletObject;
};

}  // namespace engine
