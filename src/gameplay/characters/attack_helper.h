#pragma once

#include "engine/scene/transform.h"

/// Tests whether a target stands in the area of an attack.
class AttackHelper {
public:
    /// `angle` is the sector's whole width. Its edges do not belong to it.
    static bool IsInSector(const engine::Transform& self, const engine::Transform& target, float angle,
                           float radius);
    /// The rectangle lies ahead of `self` and reaches `rightDistance` to either side.
    static bool IsInRect(const engine::Transform& self, const engine::Transform& target,
                         float forwardDistance, float rightDistance);
    static bool IsInCircle(const engine::Transform& self, const engine::Transform& target, float radius);
};
