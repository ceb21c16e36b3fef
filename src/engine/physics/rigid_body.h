#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {

class BodyProxy;

enum class ForceMode {
    Force,           ///< Acts over one physics step.
    Impulse,         ///< Acts at once.
    VelocityChange,  ///< Acts at once, whatever the mass.
};

/// Hands its object over to gravity and collisions. Its shape is the solid colliders on the object and below
/// it, down to the next body; without any it falls through everything. Moving the object by hand puts the
/// body there. Bodies are pushed by all other solids, but push only each other.
class RigidBody final : public Component {
public:
    static void Describe(TypeBuilder<RigidBody>& type);

    RigidBody();
    ~RigidBody() override;

    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    /// A kinematic body stays where it is put, and forces do nothing to it.
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    /// Whether the physics moves it now.
    bool IsSimulated() const { return IsActiveAndEnabled() && !m_isKinematic; }

    /// It falls to zero when the body is switched off or made kinematic.
    const Vec3& Velocity() const { return m_velocity; }
    void SetVelocity(const Vec3& velocity) { m_velocity = velocity; }

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Pushes away from `source`, with a force that falls to nothing at `radius`; a radius of 0 has no limit.
    /// The push seems to come from `upwardsModifier` further down, which lifts the body.
    void AddExplosionForce(float force, const Vec3& source, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

private:
    friend class BodyProxy;
    friend class ColliderProxy;

    void WhenEnabled() override;
    void WhenDisabled() override;

    /// For colliders that were switched on before their body.
    static void AdoptColliders(const Transform& transform);
    void Halt();
    /// Has the next step make the body anew from its fields and colliders.
    void Rebuild();

    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    float m_friction = 0.6f;
    float m_bounciness = 0;
    bool m_useGravity = true;
    bool m_isKinematic = false;

    Vec3 m_velocity;
    Vec3 m_angularVelocity;
    std::unique_ptr<BodyProxy> m_proxy;
};

}  // namespace engine
