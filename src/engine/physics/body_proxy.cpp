/*
 * Keeps a Bullet body in step with its `RigidBody` component. Each step, `BeforeStep` builds the
 * body through `Join` if there is none, or if something else moved the object, and hands over a
 * changed velocity; after the simulation `AfterStep` writes velocities and pose back. The
 * transform's stamp, saved at both ends, tells the body's own moves from foreign ones. `AfterStep`
 * needs the body that `BeforeStep` made, so neither may be called alone.
 */
#include "engine/physics/body_proxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

/// Covers what a body can gain in speed within one step.
constexpr float kReachMargin = 0.25f;
constexpr float kSleepBelowSpeed = 0.1f;
constexpr float kSleepBelowSpin = 0.3f;

/// Bullet wants the part of the speed that is lost in a second.
float Damping(float drag) {
    // Bullet scales speed by (1 - damping) to the power of the time step, which makes this
    // exp(-drag * time) at any step length. A drag of 1 gives about 0.63.
    return 1 - std::exp(-drag);
}

/// Has Bullet sweep a body that would otherwise jump through a thin floor.
void PreventTunnelling(btRigidBody& body) {
    btVector3 min, max;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 halfSize = (max - min) / 2;
    // Bounds of 2 by 1 by 0.2 give a threshold of 0.1, half the thinnest side, and a sphere of
    // radius 0.05 that fits inside the shape.
    body.setCcdMotionThreshold(halfSize[halfSize.minAxis()]);
    body.setCcdSweptSphereRadius(halfSize[halfSize.minAxis()] / 2);
}

}  // namespace

int BodyProxy::Depth() const {
    int depth = 0;
    for (const Transform* above = m_owner.GetTransform().Parent(); above; above = above->Parent()) ++depth;
    return depth;
}

void BodyProxy::BeforeStep(btDiscreteDynamicsWorld& world, std::span<ColliderProxy* const> solids) {
    // A foreign move makes the pose in Bullet stale, so the body is dropped and `Join` starts from
    // the new one.
    if (m_body && WasMoved()) Leave();
    if (!m_body) Join(world, solids);
    // `AfterStep` stored exactly this value, so a difference means that the game set a new one. A
    // body fresh from `Join` has no linear velocity yet and gets it here too.
    if (m_owner.m_velocity != FromBullet(m_body->getLinearVelocity())) {
        m_body->setLinearVelocity(ToBullet(m_owner.m_velocity));
        // A sleeping body would otherwise ignore its new velocity.
        m_body->activate();
    }
    btVector3 min, max;
    m_body->getAabb(min, max);
    // At 10 units per second and a step of 0.02 s, the bounds grow by 0.45 on every side.
    const float travel = glm::length(m_owner.m_velocity) * Time::FixedDelta() + kReachMargin;
    m_reach = {FromBullet(min) - travel, FromBullet(max) + travel};
}

void BodyProxy::AfterStep() {
    m_owner.m_velocity = FromBullet(m_body->getLinearVelocity());
    m_owner.m_angularVelocity = FromBullet(m_body->getAngularVelocity());
    // A sleeping body stays where it is even if one above it has just dragged its object along.
    if (!m_body->isActive() && !WasMoved()) return;
    // The body's pose is the object's pose times `m_offset`, so the inverse leads back to the
    // object.
    const btTransform pose = m_body->getWorldTransform() * m_offset.inverse();
    m_owner.GetTransform().SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                                  FromBullet(pose.getRotation().normalized()));
    // Taken after the write above; otherwise the next `BeforeStep` would see a foreign move and
    // rebuild the body.
    m_stamp = m_owner.GetTransform().WorldStamp();
}

void BodyProxy::Leave() {
    if (!m_body) return;
    // Those that rest on it would hang in the air.
    const btAlignedObjectArray<btRigidBody*>& bodies = m_world->getNonStaticRigidBodies();
    // Relies on every non-static body in this world carrying its `BodyProxy` as user pointer, as
    // `Join` sets it.
    for (int i = 0; i < bodies.size(); ++i)
        static_cast<BodyProxy*>(bodies[i]->getUserPointer())->WakeIfNear(m_reach);
    // The world keeps a plain pointer, so the body has to be removed before it is destroyed.
    m_world->removeRigidBody(m_body.get());
    m_body.reset();
}

void BodyProxy::WakeIfNear(const Bounds& bounds) {
    if (m_body && Touch(m_reach, bounds)) m_body->activate();
}

void BodyProxy::Join(btDiscreteDynamicsWorld& world, std::span<ColliderProxy* const> solids) {
    btRigidBody::btRigidBodyConstructionInfo info(m_owner.m_mass, nullptr, nullptr);
    info.m_startWorldTransform = ObjectPose();
    // This also moves the start transform to the centre of the parts, so it has to come before the
    // body is made from `info`.
    info.m_collisionShape = BuildShape(solids, info.m_startWorldTransform);
    if (!m_parts.empty()) info.m_collisionShape->calculateLocalInertia(info.m_mass, info.m_localInertia);
    info.m_linearDamping = Damping(m_owner.m_drag);
    info.m_angularDamping = Damping(m_owner.m_angularDrag);
    info.m_friction = m_owner.m_friction;
    info.m_restitution = m_owner.m_bounciness;
    info.m_linearSleepingThreshold = kSleepBelowSpeed;
    info.m_angularSleepingThreshold = kSleepBelowSpin;

    m_body = std::make_unique<btRigidBody>(info);
    m_body->setUserPointer(this);
    m_body->setAngularVelocity(ToBullet(m_owner.m_angularVelocity));
    PreventTunnelling(*m_body);
    m_world = &world;
    world.addRigidBody(m_body.get(), btBroadphaseProxy::DefaultFilter,
                       m_parts.empty() ? 0 : btBroadphaseProxy::AllFilter);
    // Only after `addRigidBody`, which overwrites a body's gravity with that of the world.
    m_body->setGravity(ToBullet(m_owner.m_useGravity ? Physics::kGravity : Vec3()));
    m_offset = ObjectPose().inverseTimes(info.m_startWorldTransform);
    m_stamp = m_owner.GetTransform().WorldStamp();
}

btCollisionShape* BodyProxy::BuildShape(std::span<ColliderProxy* const> solids, btTransform& frame) {
    m_parts.clear();
    m_shapes.clear();
    Vec3 centers;
    for (const ColliderProxy* solid : solids) {
        if (!solid->IsPartOf(m_owner)) continue;
        m_parts.push_back(solid);
        m_shapes.emplace_back(solid->shape, BulletShape::Use::Moving);
        centers += solid->shape.center;
    }
    // Bullet needs some shape even here. `frame` stays at the object's pose, so the offset becomes
    // the identity.
    if (m_parts.empty()) return (m_whole = std::make_unique<btSphereShape>(kReachMargin)).get();
    // The plain mean of the centres, whatever the sizes: parts at x = 0 and x = 2 put the frame at
    // x = 1. A single part coincides with the frame and needs no compound around it.
    frame = ToBullet(centers / static_cast<float>(m_parts.size()), m_parts[0]->shape.rotation);
    if (m_parts.size() == 1) return m_shapes[0].Get();

    auto compound = std::make_unique<btCompoundShape>(false);
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Shape& shape = m_parts[i]->shape;
        // Children are placed relative to the frame, which undoes the shift that the body's own
        // pose adds.
        compound->addChildShape(frame.inverseTimes(ToBullet(shape.center, shape.rotation)),
                                m_shapes[i].Get());
    }
    return (m_whole = std::move(compound)).get();
}

btTransform BodyProxy::ObjectPose() const {
    return ToBullet(m_owner.GetTransform().Position(), m_owner.GetTransform().Rotation());
}

}  // namespace engine
