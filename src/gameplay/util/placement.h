#pragma once

#include <cmath>
#include <limits>

#include "engine/scene/component.h"

inline engine::Vec3 PositionOf(const engine::Component& component) {
    return component.GetTransform().Position();
}

inline float Distance(const engine::Component& a, const engine::Component& b) {
    return glm::distance(PositionOf(a), PositionOf(b));
}

/// The vector without its height.
inline engine::Vec3 OnGround(const engine::Vec3& v) {
    return {v.x, 0, v.z};
}

/// Turns to the compass direction of `direction`, keeping pitch and roll.
inline void TurnToYaw(engine::Transform& transform, const engine::Vec3& direction) {
    engine::Vec3 angles = transform.EulerAngles();
    angles.y = std::atan2(direction.x, direction.z) * engine::kRadToDeg;
    transform.SetEulerAngles(angles);
}

/// Longer than the smallest positive float, as a direction must be to count: any vector but zero, however
/// short, and never one with a NaN in it.
inline bool HasLength(const engine::Vec3& v) {
    return glm::length(glm::dvec3(v)) > std::numeric_limits<float>::denorm_min();
}

/// The turn in degrees about the up axis from `forward` to `direction`; 0 towards a direction that has no
/// angle, such as one with a NaN or an infinite part.
inline float YawTo(const engine::Vec3& forward, const engine::Vec3& direction) {
    const float turn = engine::SignedAngle(forward, direction, engine::kUp);
    return std::isfinite(turn) ? turn : 0;
}
