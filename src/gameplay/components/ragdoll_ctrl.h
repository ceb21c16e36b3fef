#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Animator;
class RigidBody;
}  // namespace engine

/// Hands the limbs of a figure from its animator to the physics and back. It starts animated. The collider
/// and the body of its own object are never switched.
class RagdollCtrl final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RagdollCtrl>& type);

    void UseRagdoll(bool value);
    /// Gives every body the impulse, in the next physics step.
    void AddExplosionForce(const engine::Vec3& explosionSource, float explosionRadius, float maxForce,
                           float yModifier);

private:
    struct Explosion {
        engine::Vec3 source;
        float radius;
        float force;
        float lift;
    };

    void WhenAwake() override;
    void WhenStarted() override { UseRagdoll(m_useRagdoll); }
    void EveryPhysicsStep() override;
    void WhenDisabled() override { m_explosions.clear(); }

    std::vector<engine::Ref<engine::RigidBody>> m_allRigidbodys;
    std::vector<engine::Ref<engine::Collider>> m_allColliders;
    engine::Ref<engine::Animator> m_ani;
    std::vector<Explosion> m_explosions;
    bool m_useRagdoll = false;
};
