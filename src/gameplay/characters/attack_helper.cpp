/*
 * Tests only positions and facing, and keeps no state.
 */
#include "gameplay/characters/attack_helper.h"

using namespace engine;

bool AttackHelper::IsInSector(const Transform& self, const Transform& target, float angle, float radius) {
    const Vec3 offset = target.Position() - self.Position();
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN, so
    // it is clamped.
    const float cosine = std::clamp(glm::dot(Normalized(offset), self.Forward()), -1.f, 1.f);
    // With an angle of 90 the target may stand just under 45 degrees to either side.
    return std::acos(cosine) * kRadToDeg < angle / 2 && glm::length(offset) < radius;
}

bool AttackHelper::IsInRect(const Transform& self, const Transform& target, float forwardDistance,
                            float rightDistance) {
    const Vec3 offset = self.InverseTransformDirection(target.Position() - self.Position());
    return offset.z > 0 && offset.z <= forwardDistance && std::abs(offset.x) < rightDistance;
}

bool AttackHelper::IsInCircle(const Transform& self, const Transform& target, float radius) {
    return glm::distance(self.Position(), target.Position()) <= radius;
}
