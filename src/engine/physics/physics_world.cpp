/*
 * Keeps solids and triggers in separate rosters, refreshes their proxies when needed, and runs the
 * bodies before the triggers in each simulation phase. A collider's trigger flag must not change
 * between Add and Remove, since it selects the roster.
 */
#include "engine/physics/physics_world.h"

namespace engine {

void PhysicsWorld::Add(ColliderProxy& proxy) {
    // Counting starts at 1, because 0 marks a collider that is off.
    proxy.serial = ++m_lastSerial;
    RosterOf(proxy).Add(proxy);
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
    m_bodies.Withdraw(proxy);
    proxy.serial = 0;
    RosterOf(proxy).Remove(proxy);
}

void PhysicsWorld::Run(Phase phase) {
    if (phase != Phase::Simulation) return;
    // Bodies may have moved their colliders, and the triggers must see the new places. If no body
    // took part, the solids are still fresh from CurrentSolids.
    if (m_bodies.Step(CurrentSolids())) Refresh(m_solids);
    m_tracker.Update(Refresh(m_triggers), m_solids.Members(), m_overlaps);
    m_tracker.SendNotices();
}

Roster<ColliderProxy>& PhysicsWorld::RosterOf(const ColliderProxy& proxy) {
    return proxy.collider.IsTrigger() ? m_triggers : m_solids;
}

std::span<ColliderProxy* const> PhysicsWorld::Refresh(const Roster<ColliderProxy>& proxies) {
    for (ColliderProxy* proxy : proxies.Members()) {
        if (!proxy->IsStale()) continue;
        // Comes first because Refresh may destroy the shape that Bullet is using. It also wakes
        // the bodies around the old bounds, which Refresh overwrites.
        m_bodies.Withdraw(*proxy);
        proxy->Refresh();
    }
    return proxies.Members();
}

}  // namespace engine
