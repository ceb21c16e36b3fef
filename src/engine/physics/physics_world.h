#pragma once

#include <span>

#include "engine/physics/body_simulation.h"
#include "engine/physics/trigger_tracker.h"
#include "engine/scene/roster.h"
#include "engine/scene/world.h"

namespace engine {

/// The physics library's own: it keeps the colliders that are switched on, and runs the bodies and then the
/// triggers in each physics step.
class PhysicsWorld final : public System {
public:
    static PhysicsWorld& Current() { return World::Current().Get<PhysicsWorld>(); }

    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);

    BodySimulation& Bodies() { return m_bodies; }
    const OverlapTester& Overlaps() const { return m_overlaps; }
    /// Brought up to date with their objects.
    std::span<ColliderProxy* const> CurrentSolids() { return Refresh(m_solids); }

private:
    void Run(Phase phase) override;
    Roster<ColliderProxy>& RosterOf(const ColliderProxy& proxy);
    std::span<ColliderProxy* const> Refresh(const Roster<ColliderProxy>& proxies);

    BodySimulation m_bodies;
    OverlapTester m_overlaps{m_bodies.BulletWorld()};
    TriggerTracker m_tracker;
    Roster<ColliderProxy> m_solids;
    Roster<ColliderProxy> m_triggers;
    uint64_t m_lastSerial = 0;
};

}  // namespace engine
