#pragma once

#include <memory>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider_proxy.h"

namespace engine {

/// A rigid body as Bullet knows it. All that lasts is in the component, so after any change this simply
/// leaves the simulation, and the next step makes it anew.
class BodyProxy {
public:
    explicit BodyProxy(RigidBody& owner) : m_owner(owner) {}

    bool IsSimulated() const { return m_owner.IsSimulated(); }
    /// How many objects are above its own.
    int Depth() const;
    /// All that it could touch during the coming step.
    const Bounds& Reach() const { return m_reach; }

    /// Takes over what the game has done to the body since the last step. `solids` are fresh.
    void BeforeStep(btDiscreteDynamicsWorld& world, std::span<ColliderProxy* const> solids);
    /// Moves the object. Bodies above it must come first.
    void AfterStep();
    void Leave();
    void WakeIfNear(const Bounds& bounds);

private:
    void Join(btDiscreteDynamicsWorld& world, std::span<ColliderProxy* const> solids);
    /// Moves `frame` to the centre of the parts, if there are any.
    btCollisionShape* BuildShape(std::span<ColliderProxy* const> solids, btTransform& frame);
    btTransform ObjectPose() const;
    /// By anything but this body.
    bool WasMoved() const { return m_stamp != m_owner.GetTransform().WorldStamp(); }

    RigidBody& m_owner;
    btDiscreteDynamicsWorld* m_world = nullptr;
    std::vector<const ColliderProxy*> m_parts;
    std::vector<BulletShape> m_shapes;
    std::unique_ptr<btCollisionShape> m_whole;  ///< Unless there is exactly one part.
    std::unique_ptr<btRigidBody> m_body;
    /// The body's frame, which lies at its centre of mass, seen from its object.
    btTransform m_offset;
    uint64_t m_stamp = 0;
    Bounds m_reach;
};

}  // namespace engine
