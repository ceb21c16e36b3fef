/*
 * Answers ray and sphere casts by going through the solid colliders one by one. Cast cuts the ray
 * down to the part near a collider's bounds, checks for an overlap at the start, and otherwise
 * sweeps a point or sphere along that part with Bullet. The public methods differ only in which
 * reported hits they keep. Distances are in world units, because Cast normalizes the direction
 * first.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

/// Keeps the ends of a sweep clear of the collider that it is cut down to.
constexpr float kSweepSlack = 0.1f;

struct Stretch {
    float from, to;
};

/// The part of the ray that lies within `margin` of the bounds. Bullet's sweeps lose precision with their
/// length.
std::optional<Stretch> Clip(const Ray& ray, float maxDistance, const Bounds& bounds, float margin) {
    // Each axis narrows the stretch to where the ray is between two planes. From the origin along
    // +x, bounds from 5 to 6 with a margin of 0.1 leave 4.9 to 6.1. The direction is not zero, so
    // at least one axis also puts an end to an unlimited ray.
    Stretch inside{0, maxDistance};
    for (int axis = 0; axis < 3; ++axis) {
        const float toMin = bounds.min[axis] - margin - ray.origin[axis];
        const float toMax = bounds.max[axis] + margin - ray.origin[axis];
        if (ray.direction[axis] != 0) {
            const float atMin = toMin / ray.direction[axis];
            const float atMax = toMax / ray.direction[axis];
            inside = {std::max(inside.from, std::min(atMin, atMax)),
                      std::min(inside.to, std::max(atMin, atMax))};
        } else if (toMin > 0 || toMax < 0) {
            return std::nullopt;
        }
    }
    // An empty stretch counts as a miss, and so a maxDistance of 0 finds nothing.
    return inside.from < inside.to ? std::optional(inside) : std::nullopt;
}

std::optional<RaycastHit> SweepPoint(btCollisionObject& target, const btTransform& from,
                                     const btTransform& to) {
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    // The default method stops up to a centimetre short.
    result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(from, to, &target, target.getCollisionShape(), target.getWorldTransform(),
                                    result);
    if (!result.hasHit()) return std::nullopt;
    // The collider is left empty and the distance is a fraction from 0 to 1; Sweep fills in both.
    return RaycastHit{{},
                      FromBullet(result.m_hitPointWorld),
                      FromBullet(result.m_hitNormalWorld),
                      result.m_closestHitFraction};
}

std::optional<RaycastHit> SweepSphere(btCollisionObject& target, const btTransform& from,
                                      const btTransform& to, float radius) {
    const btSphereShape sphere(radius);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    // Tests this one object directly, so the target need not be in the Bullet world. The last
    // argument allows no penetration.
    btCollisionWorld::objectQuerySingle(&sphere, from, to, &target, target.getCollisionShape(),
                                        target.getWorldTransform(), result, 0);
    if (!result.hasHit()) return std::nullopt;
    return RaycastHit{{},
                      FromBullet(result.m_hitPointWorld),
                      FromBullet(result.m_hitNormalWorld),
                      result.m_closestHitFraction};
}

std::optional<RaycastHit> Sweep(ColliderProxy& solid, const Ray& ray, float radius, const Stretch& stretch) {
    const btTransform from = ToBullet(ray.PointAt(stretch.from), Quat());
    const btTransform to = ToBullet(ray.PointAt(stretch.to), Quat());
    btCollisionObject& target = solid.BulletObject();
    std::optional<RaycastHit> hit =
        radius > 0 ? SweepSphere(target, from, to, radius) : SweepPoint(target, from, to);
    if (!hit) return std::nullopt;
    // Up to here the distance is a part of the stretch.
    return RaycastHit{solid.collider, hit->point, Normalized(hit->normal),
                      Lerp(stretch.from, stretch.to, hit->distance)};
}

/// Reports each collider on the way, with whether the cast starts inside it.
template <class Report>
void Cast(const Ray& anyRay, float radius, float maxDistance, LayerMask layers, const Report& report) {
    const Ray ray{anyRay.origin, Normalized(anyRay.direction)};
    // Relies on Normalized leaving a zero vector at zero.
    if (ray.direction == Vec3()) return;
    PhysicsWorld& world = PhysicsWorld::Current();
    // Asking for the solids refreshes stale ones, which can withdraw them from the simulation and
    // wake bodies nearby. A cast is therefore not a pure read.
    for (ColliderProxy* solid : world.CurrentSolids()) {
        if (!layers.Contains(solid->collider.Owner().Layer())) continue;
        // The ray is that of the sphere's centre, so the margin has to include the radius.
        const std::optional<Stretch> stretch = Clip(ray, maxDistance, solid->bounds, radius + kSweepSlack);
        if (!stretch) continue;
        // Only a stretch that begins at 0 can start in an overlap; any other begins outside the
        // bounds by more than the radius. An overlapped collider is not swept, so it is reported
        // once, even if the ray would leave it and meet it again.
        if (stretch->from == 0 && world.Overlaps().Test(*solid, ray.origin, radius)) {
            // There is no surface point to give, so the normal simply faces back along the ray.
            report(RaycastHit{solid->collider, ray.origin, -ray.direction, 0}, true);
        } else if (const std::optional<RaycastHit> hit = Sweep(*solid, ray, radius, *stretch)) {
            report(*hit, false);
        }
    }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return SphereCast(ray, 0, maxDistance, layers);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance,
                                              LayerMask layers) {
    std::optional<RaycastHit> nearest;
    Cast(ray, radius, maxDistance, layers, [&](const RaycastHit& hit, bool startsInside) {
        // Of two hits at the same distance the first stays, which is the collider that comes
        // earlier among the solids.
        if (!startsInside && (!nearest || hit.distance < nearest->distance)) nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               LayerMask layers) {
    std::vector<RaycastHit> hits;
    Cast(ray, radius, maxDistance, layers, [&](const RaycastHit& hit, bool) { hits.push_back(hit); });
    // Stable, so that equal distances, such as several overlaps at 0, keep the order of the
    // solids.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
