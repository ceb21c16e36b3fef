/*
 * Treats boxes and capsules as one form, a box grown outwards by a radius, which gives both their
 * bounds and their distances. Triangles are built around the origin, or copied from the mesh, and
 * only then turned and moved into the world.
 */
#include "engine/physics/shape.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr int kCapsuleSides = 12;
constexpr int kRingsPerCap = 4;

// Splits the quad along a–c; both triangles keep the turning direction in which the corners are
// given.
void AddQuad(std::vector<Vec3>& corners, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    corners.insert(corners.end(), {a, b, c, a, c, d});
}

std::vector<Vec3> BoxTriangles(const Vec3& halfSize) {
    const Vec3 axes[] = {kRight * halfSize.x, kUp * halfSize.y, kForward * halfSize.z};
    std::vector<Vec3> corners;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.f, -1.f}) {
            const Vec3 face = axes[axis] * side;
            const Vec3 u = axes[(axis + 1) % 3];
            // Flips along with the side, so that opposite faces both keep their winding when seen
            // from outside.
            const Vec3 v = axes[(axis + 2) % 3] * side;
            AddQuad(corners, face - u - v, face + u - v, face + u + v, face - u + v);
        }
    }
    return corners;
}

std::vector<Vec3> CapsuleTriangles(float radius, float halfLength) {
    const auto corner = [&](int ring, int side) {
        const bool upper = ring < kRingsPerCap;
        // Rings 0 to 3 go from the top to the equator and rings 4 to 7 from the equator to the
        // bottom. The equator thus comes twice, at either end of the straight part, and the band
        // between rings 3 and 4 is the wall.
        const float fromTop = kPi / 2 * static_cast<float>(upper ? ring : ring - 1) / (kRingsPerCap - 1);
        const float around = 2 * kPi * static_cast<float>(side) / kCapsuleSides;
        // The sine of a rounded pi is not quite 0; setting it closes the bottom in one point.
        const float width = ring == 2 * kRingsPerCap - 1 ? 0 : std::sin(fromTop);
        const Vec3 outward(width * std::cos(around), std::cos(fromTop), width * std::sin(around));
        return outward * radius + kUp * (upper ? halfLength : -halfLength);
    };
    std::vector<Vec3> corners;
    for (int ring = 0; ring < 2 * kRingsPerCap - 1; ++ring) {
        for (int side = 0; side < kCapsuleSides; ++side) {
            AddQuad(corners, corner(ring, side), corner(ring, side + 1), corner(ring + 1, side + 1),
                    corner(ring + 1, side));
        }
    }
    return corners;
}

}  // namespace

// Meshes are compared by pointer, so equal corners in two separate arrays count as different
// forms.
bool Shape::HasFormOf(const Shape& other) const {
    return kind == other.kind && halfSize == other.halfSize && radius == other.radius &&
           triangles == other.triangles;
}

Bounds Shape::WorldBounds() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Adds up how far each turned half axis reaches along each world axis. A box of half size 1
    // turned by 45 degrees about the vertical reaches 1.41 sideways.
    const Vec3 reach = glm::abs(axes[0]) * halfSize.x + glm::abs(axes[1]) * halfSize.y +
                       glm::abs(axes[2]) * halfSize.z + radius;
    return {center - reach, center + reach};
}

float Shape::DistanceTo(const Vec3& point) const {
    const Vec3 local = Inverse(rotation) * (point - center);
    // Only the part outside the box counts. For a radius of 0.5 and a half height of 1, a point 2
    // above the center is 1 past the box, hence 0.5 away. Inside the box the answer is minus the
    // radius.
    return glm::length(glm::max(glm::abs(local) - halfSize, 0.f)) - radius;
}

std::vector<Vec3> Shape::WorldTriangles() const {
    // The conditional yields a copy, so moving the corners below leaves the shared mesh as it was.
    // A mesh shape must have its triangles set.
    std::vector<Vec3> corners = kind == Kind::Box       ? BoxTriangles(halfSize)
                                : kind == Kind::Capsule ? CapsuleTriangles(radius, halfSize.y)
                                                        : *triangles;
    for (Vec3& corner : corners) corner = center + rotation * corner;
    return corners;
}

}  // namespace engine
