/*
 * Computes curve points, blended rotations, frames along a path and a few distances and
 * intersections, without keeping state. `CalcVectors` walks the knots, takes a direction from
 * `TangentAt` and builds two vectors perpendicular to it.
 */
#include "framework/core/math_utils.h"

using engine::ApproxEqual;
using engine::Normalized;
using engine::Quat;
using engine::Slerp;
using engine::Vec3;

namespace {

// The four weights add up to 1, so t = 0 gives p0 and t = 1 gives p3. At t = 0.5 they are 1/8,
// 3/8, 3/8 and 1/8: the values 0, 0, 1, 1 give 0.5. `t` is not clamped.
template <class T>
T Bezier(const T& p0, const T& p1, const T& p2, const T& p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vec3 MeanDirection(std::span<const Vec3> knots, size_t i) {
    if (i == 0) return Normalized(2.f * (knots[1] - knots[0]));
    if (i == knots.size() - 1) return Normalized(2.f * (knots[i] - knots[i - 1]));
    const Vec3 incoming = Normalized(knots[i] - knots[i - 1]);
    const Vec3 outgoing = Normalized(knots[i + 1] - knots[i]);
    // Where the path turns straight back, the two directions cancel and their sum has no direction
    // to normalise, so the outgoing one is used.
    return ApproxEqual(incoming, -outgoing) ? outgoing : Normalized(incoming + outgoing);
}

/// Where knots coincide, the way to the next one that lies elsewhere stands in.
Vec3 TangentAt(std::span<const Vec3> knots, size_t i) {
    Vec3 tangent = MeanDirection(knots, i);
    // `MeanDirection` has already tried knot i + 1, so the search starts one further on and stops
    // at the first direction found.
    for (size_t j = i + 2; tangent == Vec3() && j < knots.size(); ++j) {
        tangent = Normalized(knots[j] - knots[i]);
    }
    return tangent;
}

}  // namespace

float MathUtils::FloatBezier(float p0, float p1, float p2, float p3, float t) {
    return Bezier(p0, p1, p2, p3, t);
}

Vec3 MathUtils::Vector3Bezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    return Bezier(p0, p1, p2, p3, t);
}

Quat MathUtils::QuaternionNormalize(const Quat& q) {
    const float length = std::sqrt(glm::dot(q, q));
    return length > 0 ? q / length : Quat();
}

Quat MathUtils::QuaternionBezier(const Quat& p, const Quat& /*prevP*/, const Quat& nextP,
                                 const Quat& /*nextNextP*/, float stepPos) {
    const Quat a = QuaternionNormalize(Slerp(p, nextP, 0.5f));
    const Quat b = QuaternionNormalize(nextP);
    // Three rounds of blending, as for a cubic curve with the control rotations p, a, b and nextP.
    // Turning from 0 to 90 degrees about one axis, these are 0, 45, 90 and 90; at 0.5 the rounds
    // give 22.5, 67.5, 90, then 45, 78.75, then 61.875.
    const Quat q0 = Slerp(p, a, stepPos);
    const Quat q1 = Slerp(a, b, stepPos);
    const Quat q2 = Slerp(b, nextP, stepPos);
    return Slerp(Slerp(q0, q1, stepPos), Slerp(q1, q2, stepPos), stepPos);
}

void MathUtils::CalcVectors(std::span<const Vec3> actKnotList, std::vector<Vec3>& normalList,
                            std::vector<Vec3>& tangentList, std::vector<Vec3>& bitangentList) {
    if (actKnotList.size() < 2) return;
    // The knots must not be a view of one of these lists, which are emptied before the knots are
    // read.
    normalList.clear();
    tangentList.clear();
    bitangentList.clear();
    for (size_t i = 0; i < actKnotList.size(); ++i) {
        const Vec3 tangent = TangentAt(actKnotList, i);
        const bool vertical = ApproxEqual(tangent, engine::kUp) || ApproxEqual(tangent, -engine::kUp);
        // The cross product of parallel vectors is zero, so a slightly tilted up vector stands in
        // for a vertical tangent. For the tangent (0, 1, 0) it gives (-0.01, 0, 0), hence the
        // normal (-1, 0, 0).
        const Vec3 normal = Normalized(glm::cross(vertical ? Vec3(0, 1, 0.01f) : engine::kUp, tangent));
        normalList.push_back(normal);
        tangentList.push_back(tangent);
        bitangentList.push_back(glm::cross(tangent, normal));
    }
}

Vec3 MathUtils::RayPlaneIntersect(const Vec3& point, const Vec3& direct, const Vec3& planeNormal,
                                  const Vec3& planePoint) {
    // The quotient counts lengths of `direct`, which need not be a unit vector; it is negative
    // when the plane lies behind. From (0, 5, 0) along (0, -2, 0) to the plane y = 0 it is -5 / -2
    // = 2.5. The ray must not run parallel to the plane, as the divisor would be 0.
    return point + direct * (glm::dot(planePoint - point, planeNormal) / glm::dot(direct, planeNormal));
}

float MathUtils::PointLineDistance(const Vec3& point, const Vec3& linePoint1, const Vec3& linePoint2) {
    const Vec3 offset = point - linePoint1;
    // The side along the line; Pythagoras then gives the other one. For (3, 4, 0) and a line from
    // the origin through (1, 0, 0), this is -3, and the distance is the root of 25 - 9, which is
    // 4.
    const float along = glm::dot(offset, Normalized(linePoint1 - linePoint2));
    // For a point on the line, rounding can leave the difference below zero.
    return std::sqrt(std::max(0.f, engine::SqrLength(offset) - along * along));
}

Vec3 MathUtils::RotateAround(const Vec3& position, const Vec3& center, const Vec3& axis, float angle) {
    return center + engine::AngleAxis(angle, axis) * (position - center);
}
