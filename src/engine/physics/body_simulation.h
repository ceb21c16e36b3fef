#pragma once

#include <span>
#include <vector>

#include "engine/physics/body_proxy.h"
#include "engine/scene/roster.h"

namespace engine {

/// Moves the rigid bodies with Bullet. Other solids are lent to Bullet only while they are within a body's
/// reach, so a crowd of walking characters costs it nothing.
class BodySimulation {
public:
    BodySimulation();

    btCollisionWorld& BulletWorld() { return m_world; }

    void Add(BodyProxy& body) { m_bodies.Add(body); }
    void Remove(BodyProxy& body);
    /// Takes a solid back from Bullet, if it is lent, before it changes or goes.
    void Withdraw(ColliderProxy& solid);

    /// Takes fresh proxies, and answers whether any body took part.
    bool Step(std::span<ColliderProxy* const> solids);

private:
    void LendNearSolids(std::span<ColliderProxy* const> solids);
    void Lend(ColliderProxy& solid);
    void WakeNear(const Bounds& bounds);

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    /// Unlike Bullet's tree, whose shape depends on addresses, it finds pairs in the same order in every run.
    bt32BitAxisSweep3 m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;

    Roster<BodyProxy> m_bodies;
    /// Those that take part in this step, bodies above others first.
    std::vector<BodyProxy*> m_simulated;
};

}  // namespace engine
