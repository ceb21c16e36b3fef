/*
 * Switches a figure's limbs between animation and physics, and pushes them with explosions. The
 * bodies and colliders are collected once on waking, and every switch and blast goes through those
 * lists. Blasts are queued and applied together in the next physics step.
 */
#include "gameplay/components/ragdoll_ctrl.h"

#include "engine/core/reflection.h"
#include "engine/motion/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

using namespace engine;

void RagdollCtrl::Describe(TypeBuilder<RagdollCtrl>& type) {
    type.Base<Component>().Method("UseRagdoll", &RagdollCtrl::UseRagdoll);
}

void RagdollCtrl::UseRagdoll(bool value) {
    // Remembered because WhenStarted applies it again, so a call made before the lists are filled
    // still takes effect.
    m_useRagdoll = value;
    if (m_ani) m_ani->SetEnabled(!value);
    for (const Ref<Collider>& collider : m_allColliders) {
        if (collider && &collider->Owner() != &Owner()) collider->SetEnabled(value);
    }
    for (const Ref<RigidBody>& body : m_allRigidbodys) {
        // The opposite of the other switches: a kinematic body ignores forces, so a limb has to be
        // non-kinematic for the physics to move it.
        if (body && &body->Owner() != &Owner()) body->SetIsKinematic(!value);
    }
}

void RagdollCtrl::AddExplosionForce(const Vec3& explosionSource, float explosionRadius, float maxForce,
                                    float yModifier) {
    m_explosions.push_back({explosionSource, explosionRadius, maxForce, yModifier});
}

void RagdollCtrl::WhenAwake() {
    m_allRigidbodys = Owner().GetComponentsInChildren<RigidBody>();
    m_allColliders = Owner().GetComponentsInChildren<Collider>();
    m_ani = GetComponent<Animator>();
}

void RagdollCtrl::EveryPhysicsStep() {
    for (const Explosion& blast : m_explosions) {
        for (const Ref<RigidBody>& body : m_allRigidbodys) {
            if (body)
                body->AddExplosionForce(blast.force, blast.source, blast.radius, blast.lift,
                                        ForceMode::Impulse);
        }
    }
    // Cleared after the step, so each blast pushes only once.
    m_explosions.clear();
}
