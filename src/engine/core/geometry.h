#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle, given by its lowest corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(const Vec2& min, const Vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    /// The low edges belong to the rectangle, the high ones do not.
    bool Contains(const Vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& other) const;
    /// What the two share; of size 0 when that is nothing.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min, max;

    Vec3 Center() const { return (min + max) / 2.f; }
    Vec3 Size() const { return max - min; }
    bool Overlaps(const Bounds& other) const;
    void Encapsulate(const Vec3& point);
    /// The box around this one after an affine transformation.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = kForward;  ///< Of length 1.

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal = kUp;
    float distance = 0;

    static Plane Through(const Vec3& point, const Vec3& normal);

    float SignedDistance(const Vec3& point) const { return glm::dot(normal, point) + distance; }
    /// How far along the ray the plane lies; none when the ray is parallel to it or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
