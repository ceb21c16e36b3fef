#pragma once

#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

/// The room that a collider takes up in the world.
struct Shape {
    enum class Kind { Box, Capsule, Mesh };

    /// Whether the two differ in place only.
    bool HasFormOf(const Shape& other) const;
    Bounds WorldBounds() const;
    /// How far the point is from a box or a capsule; 0 or less inside.
    float DistanceTo(const Vec3& point) const;
    /// The surface: three corners per triangle, clockwise from outside. Round shapes are approximated.
    std::vector<Vec3> WorldTriangles() const;

    Kind kind = Kind::Box;
    Vec3 center;
    Quat rotation;
    /// Of a box, or of the box around a mesh. A capsule is all that lies within `radius` of a box with a
    /// height only, and a sphere is a capsule with none.
    Vec3 halfSize;
    float radius = 0;
    /// Of a mesh: three corners per triangle, scaled and measured from `center`.
    std::shared_ptr<const std::vector<Vec3>> triangles;
};

}  // namespace engine
