/*
 * Gathers the solid colliders as they stand when the component is enabled, builds a mesh from them
 * and hands it to Navigation together with a pointer to itself. By that pointer WhenDisabled can
 * tell whether its own mesh is still the current one, and leaves a later surface's mesh alone.
 */
#include "engine/navigation/nav_surface.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// Looks at the parents too, so a collider on a child of a moving body counts as part of that body.
bool IsScenery(const Collider& collider) {
    const SceneObject& object = collider.Owner();
    return collider.Enabled() && !collider.IsTrigger() && !object.GetComponentInParent<RigidBody>() &&
           !object.GetComponentInParent<NavAgent>() && !object.GetComponentInParent<NavObstacle>();
}

// The conditions are negated as a whole so that NaN fails them too. With cells of 0.2, the radius
// may be at most 4.
void CheckSettings(const NavMeshSettings& settings) {
    if (!(settings.cellSize >= 0.01f)) throw ArgumentError("cellSize must be at least 0.01");
    if (!(settings.agentRadius > 0 && settings.agentRadius <= 20 * settings.cellSize)) {
        throw ArgumentError("agentRadius must be above 0, and at most 20 cells");
    }
    if (!(settings.maxClimb >= 0 && settings.maxClimb < settings.agentHeight && settings.agentHeight <= 20)) {
        throw ArgumentError("maxClimb must lie between 0 and agentHeight, and that be at most 20");
    }
}

}  // namespace

void NavSurface::Describe(TypeBuilder<NavSurface>& type) {
    type.Base<Component>()
        .Field("layers", &NavSurface::m_layers)
        .Field("size", &NavSurface::m_size)
        .Field("agentRadius", &NavSurface::agentRadius)
        .Field("agentHeight", &NavSurface::agentHeight)
        .Field("maxClimb", &NavSurface::maxClimb)
        .Field("maxSlope", &NavSurface::maxSlope)
        .Field("cellSize", &NavSurface::cellSize)
        .Check([](const NavSurface& surface) { CheckSettings(surface); });
}

void NavSurface::WhenEnabled() {
    const std::vector<NavSolid> scenery = CollectScenery();
    if (scenery.empty()) throw InvalidOperationError("There is no solid collider to walk on");
    const NavMeshSettings& settings = *this;
    // The mesh is complete before SetMesh is called, so if building throws, the previous one stays
    // in use.
    Navigation::Current().SetMesh(std::make_unique<NavMesh>(scenery, Extent(scenery), settings), this);
}

void NavSurface::WhenDisabled() {
    Navigation& navigation = Navigation::Current();
    if (navigation.m_surface == this) navigation.SetMesh(nullptr, nullptr);
}

std::vector<NavSolid> NavSurface::CollectScenery() const {
    std::vector<NavSolid> scenery;
    for (const Ref<Collider>& collider : SceneManager::Current().FindComponents<Collider>()) {
        if (!m_layers.Contains(collider->Owner().Layer()) || !IsScenery(*collider)) continue;
        const Shape shape = collider->WorldShape();
        // Every kind but a triangle mesh is taken as convex, and so has its inside cleared.
        scenery.push_back({shape.WorldTriangles(), shape.WorldBounds(), shape.kind != Shape::Kind::Mesh});
    }
    return scenery;
}

Bounds NavSurface::Extent(const std::vector<NavSolid>& scenery) const {
    // Needs at least one solid, which WhenEnabled has checked.
    Bounds extent = scenery.front().bounds;
    for (const NavSolid& solid : scenery) {
        extent.Encapsulate(solid.bounds.min);
        extent.Encapsulate(solid.bounds.max);
    }
    if (!m_size) return extent;
    // Only width and depth are limited; the height stays that of all the scenery. A size of (10,
    // 6) around x = 2, z = 0 covers x from -3 to 7 and z from -3 to 3.
    const Vec3 center = GetTransform().Position();
    return {{center.x - m_size->x / 2, extent.min.y, center.z - m_size->y / 2},
            {center.x + m_size->x / 2, extent.max.y, center.z + m_size->y / 2}};
}

}  // namespace engine
