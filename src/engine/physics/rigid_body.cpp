/*
 * Turns forces into velocity at once and hands the body to the physics world through a proxy,
 * which is made on first enabling and kept from then on. Setters that change how the body is
 * simulated make the proxy leave, so that the next step builds it anew. Switching off or turning
 * kinematic clears both velocities.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

void RigidBody::Describe(TypeBuilder<RigidBody>& type) {
    type.Base<Component>()
        .Field("mass", &RigidBody::m_mass)
        .Field("drag", &RigidBody::m_drag)
        .Field("angularDrag", &RigidBody::m_angularDrag)
        .Field("friction", &RigidBody::m_friction)
        .Field("bounciness", &RigidBody::m_bounciness)
        .Field("useGravity", &RigidBody::m_useGravity)
        .Field("isKinematic", &RigidBody::m_isKinematic)
        .Check([](const RigidBody& body) {
            // Written as a negation so that NaN, which fails every comparison, is refused too.
            // `AddForce` divides by the mass.
            if (!(body.m_mass > 0)) throw ArgumentError("mass must be above 0");
        });
}

RigidBody::RigidBody() = default;
// Defined here because the header only declares `BodyProxy`, and `unique_ptr` needs the whole type
// to delete it.
RigidBody::~RigidBody() = default;

void RigidBody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    Rebuild();
}

void RigidBody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == m_isKinematic) return;
    m_isKinematic = isKinematic;
    if (isKinematic) Halt();
    Rebuild();
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (m_isKinematic) return;
    // With a step of 0.02 s, a force of 10 gives an impulse of 0.2, which adds 0.1 to the velocity
    // of a mass of 2.
    const Vec3 impulse = mode == ForceMode::Force ? force * Time::FixedDelta() : force;
    m_velocity += mode == ForceMode::VelocityChange ? force : impulse / m_mass;
}

void RigidBody::AddExplosionForce(float force, const Vec3& source, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 away = GetTransform().Position() - source;
    // Uses the true distance, without the lift: 4 away with a radius of 10 gives 0.6, and beyond
    // the radius the clamp gives 0.
    const float strength = radius > 0 ? Clamp01(1 - glm::length(away) / radius) : 1;
    const Vec3 direction = Normalized(away + kUp * upwardsModifier);
    // A body right at the source without a lift has no direction, so it is pushed up.
    AddForce((direction == Vec3() ? kUp : direction) * force * strength, mode);
}

void RigidBody::WhenEnabled() {
    if (!m_proxy) m_proxy = std::make_unique<BodyProxy>(*this);
    PhysicsWorld::Current().Bodies().Add(*m_proxy);
    AdoptColliders(GetTransform());
}

void RigidBody::WhenDisabled() {
    PhysicsWorld::Current().Bodies().Remove(*m_proxy);
    Halt();
}

void RigidBody::AdoptColliders(const Transform& transform) {
    for (const auto& component : transform.Owner().Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->Reattach();
    }
    // Goes through the whole subtree and does not stop at a child with a body of its own.
    for (const Transform* child : transform.Children()) AdoptColliders(*child);
}

void RigidBody::Halt() {
    m_velocity = m_angularVelocity = {};
}

void RigidBody::Rebuild() {
    // Before the first enabling there is no proxy and so nothing to rebuild.
    if (m_proxy) m_proxy->Leave();
}

}  // namespace engine
