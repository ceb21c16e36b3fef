/*
 * Advances the rigid bodies by one Bullet step at a time and decides which other solids Bullet
 * sees meanwhile. Step gathers the simulated bodies, lends Bullet the solids within their reach,
 * advances the world and then calls AfterStep on each body. A proxy's `lent` flag mirrors whether
 * its object is in the Bullet world, so Lend and Withdraw change both together.
 */
#include "engine/physics/body_simulation.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/time.h"

namespace engine {
namespace {

/// Bodies further out than this still collide, only more slowly.
constexpr float kWorldRadius = 10000;
constexpr int kMaxObjects = 8192;

/// Bullet's own pools take megabytes. When these run out it uses the heap.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Comes before an object is added, as the broadphase has a fixed number of handles. At 8191
// objects one more fits, at 8192 it throws.
void RequireRoom(const btCollisionWorld& world) {
    if (world.getNumCollisionObjects() >= kMaxObjects)
        throw InvalidOperationError("There are too many rigid bodies");
}

}  // namespace

BodySimulation::BodySimulation()
    : m_configuration(SmallPools()),
      m_dispatcher(&m_configuration),
      m_broadphase(ToBullet(Vec3(-kWorldRadius)), ToBullet(Vec3(kWorldRadius)), kMaxObjects, nullptr, true),
      m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration) {
    // Bullet then updates the bounds of active objects only. Lent solids are asleep, so one that
    // moves must be withdrawn and lent again.
    m_world.setForceUpdateAllAabbs(false);
}

void BodySimulation::Remove(BodyProxy& body) {
    body.Leave();
    m_bodies.Remove(body);
}

void BodySimulation::Withdraw(ColliderProxy& solid) {
    if (!solid.lent) return;
    solid.lent = false;
    m_world.removeCollisionObject(&solid.BulletObject());
    // Bodies that slept against the solid would otherwise stay asleep with nothing to hold them.
    WakeNear(solid.bounds);
}

bool BodySimulation::Step(std::span<ColliderProxy* const> solids) {
    m_simulated.clear();
    for (BodyProxy* body : m_bodies.Members()) {
        if (!body->IsSimulated()) continue;
        RequireRoom(m_world);
        body->BeforeStep(m_world, solids);
        const auto isAbove = [](const BodyProxy* a, const BodyProxy* b) { return a->Depth() < b->Depth(); };
        // Bodies of equal depth stay in roster order, as upper_bound inserts behind its equals.
        m_simulated.insert(std::upper_bound(m_simulated.begin(), m_simulated.end(), body, isAbove), body);
    }
    if (m_simulated.empty()) return false;
    LendNearSolids(solids);
    // With 0 substeps Bullet advances once by exactly this delta and carries no time over.
    m_world.stepSimulation(Time::FixedDelta(), 0);
    for (BodyProxy* body : m_simulated) body->AfterStep();
    return true;
}

void BodySimulation::LendNearSolids(std::span<ColliderProxy* const> solids) {
    // Needs at least one simulated body, which Step has made sure of. The union of all reaches
    // spares distant solids the test against each body.
    Bounds anyReach = m_simulated.front()->Reach();
    for (const BodyProxy* body : m_simulated) {
        anyReach.Encapsulate(body->Reach().min);
        anyReach.Encapsulate(body->Reach().max);
    }
    for (ColliderProxy* solid : solids) {
        const auto reaches = [solid](const BodyProxy* body) { return Touch(body->Reach(), solid->bounds); };
        if (Touch(anyReach, solid->bounds) && !solid->IsCarried() &&
            std::any_of(m_simulated.begin(), m_simulated.end(), reaches)) {
            Lend(*solid);
        } else {
            Withdraw(*solid);
        }
    }
}

void BodySimulation::Lend(ColliderProxy& solid) {
    if (solid.lent) return;
    // Checked before the flag is set, so that a throw leaves the solid marked as not lent.
    RequireRoom(m_world);
    solid.lent = true;
    m_world.addCollisionObject(&solid.BulletObject());
    WakeNear(solid.bounds);
}

void BodySimulation::WakeNear(const Bounds& bounds) {
    for (BodyProxy* body : m_bodies.Members()) body->WakeIfNear(bounds);
}

}  // namespace engine
