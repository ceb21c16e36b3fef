#pragma once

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
