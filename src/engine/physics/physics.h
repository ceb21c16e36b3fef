#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;  ///< On the collider's surface.
    Vec3 normal;
    float distance = 0;  ///< How far the ray, or the sphere's centre, has come.
};

/// Questions to the solid colliders of the world, as they stand at the moment. Casts pass through triggers.
/// A ray's direction may have any length; a zero one hits nothing.
class Physics {
public:
    static constexpr Vec3 kGravity{0, -9.81f, 0};
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr LayerMask kDefaultCastLayers = ~LayerMask::Of(kIgnoreRaycastLayer);

    /// The nearest hit. A collider that the ray starts in is passed over.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                             LayerMask layers = kDefaultCastLayers);
    /// The nearest hit. A collider that the sphere overlaps at its start is passed over.
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kUnlimited,
                                                LayerMask layers = kDefaultCastLayers);
    /// One hit per collider, nearest first; with a radius of 0, those of the ray. A collider that the sphere
    /// overlaps at its start is hit at the ray's origin, at distance 0.
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kUnlimited,
                                                 LayerMask layers = kDefaultCastLayers);
};

}  // namespace engine
