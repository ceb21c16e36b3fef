/*
 * Tests and combines axis-aligned rectangles and boxes, and finds where rays meet planes.
 */
#include "engine/core/geometry.h"

#include <glm/common.hpp>

namespace engine {

bool Rect::Overlaps(const Rect& other) const {
    return other.x < x + width && x < other.x + other.width && other.y < y + height &&
           y < other.y + other.height;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    // The high corner is kept from falling below the low one: x ranges 0 to 2 and 5 to 6 give 5
    // and a width of 0, not -3.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

// Touching counts here, unlike for Rect: boxes from 0 to 1 and from 1 to 2 overlap.
bool Bounds::Overlaps(const Bounds& other) const {
    return other.min.x <= max.x && min.x <= other.max.x && other.min.y <= max.y && min.y <= other.max.y &&
           other.min.z <= max.z && min.z <= other.max.z;
}

void Bounds::Encapsulate(const Vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center = MultiplyPoint(matrix, Center());
    const Vec3 half = Size() / 2.f;
    // Absolute values let each axis add its full reach whatever its sign, which saves transforming
    // all eight corners.
    const Vec3 reach = glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y +
                       glm::abs(Vec3(matrix[2])) * half.z;
    return {center - reach, center + reach};
}

Plane Plane::Through(const Vec3& point, const Vec3& normal) {
    const Vec3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(normal, ray.direction);
    if (std::abs(approach) < 1e-6f) return std::nullopt;
    const float along = -SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace engine
