/*
 * Carries out the scalar, vector and rotation arithmetic that the header declares. Angles come in
 * and go out in degrees, and become radians only around the trigonometric calls. `Normalized`
 * turns a vector too short to have a direction into zero, and the rotation builders rest on that:
 * they test for zero, or let it fall through to the identity.
 */
#include "engine/core/math.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

float ArcCosDegrees(float cosine) {
    // Rounding can push the cosine of parallel vectors just past 1, where `acos` would give NaN.
    return std::acos(std::clamp(cosine, -1.f, 1.f)) * kRadToDeg;
}

/// Rounding noise just below zero reads back as 0, not as 360.
float ToFullTurn(double radians) {
    const auto degrees = static_cast<float>(radians * 180 / std::numbers::pi);
    // -90 becomes 270, while -0.00001 becomes 0.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.f);
}

Vec3 AnyPerpendicular(const Vec3& unit) {
    // Takes from an axis its part along `unit`. The axis must not be nearly parallel to `unit`, or
    // almost nothing would remain to normalise: below 0.9 the remainder of `kRight` is at least
    // about 0.43 long, and otherwise y is small enough for `kUp`.
    return std::abs(unit.x) < 0.9f ? Normalized(kRight - unit * unit.x) : Normalized(kUp - unit * unit.y);
}

}  // namespace

float Repeat(float value, float length) {
    // For -30 and 360 the floor is -1, which gives 330. The clamp catches rounding at either end.
    return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.f, length) : 0;
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    // From 10 to 350 the wrapped difference is 340, so the answer is -20.
    return delta > 180 ? delta - 360 : delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target < current ? -maxDelta : maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const float distance = glm::distance(current, target);
    // The second test counts when `maxDelta` is negative, which moves away from the target: equal
    // points would then divide by zero.
    if (distance <= maxDelta || distance == 0) return target;
    return current + (target - current) * (maxDelta / distance);
}

float Angle(const Vec3& a, const Vec3& b) {
    const float lengths = std::sqrt(SqrLength(a) * SqrLength(b));
    return lengths < 1e-15f ? 0 : ArcCosDegrees(glm::dot(a, b) / lengths);
}

float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -Angle(a, b) : Angle(a, b);
}

float Angle(const Quat& a, const Quat& b) {
    const Quat turn = Inverse(a) * b;
    // `q` and `-q` are the same rotation, so dropping the sign of w picks the shorter turn.
    return 2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat FromEuler(const Vec3& degrees) {
    const Vec3 half = degrees * (kDegToRad / 2);
    return Quat(std::cos(half.y), 0, std::sin(half.y), 0) * Quat(std::cos(half.x), std::sin(half.x), 0, 0) *
           Quat(std::cos(half.z), 0, 0, std::sin(half.z));
}

Vec3 ToEuler(const Quat& rotation) {
    const double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const double norm = x * x + y * y + z * z + w * w;
    if (norm == 0) return {};
    // Dividing by the squared length lets a rotation that is not quite unit give the right angles.
    const double sinPitch = 2 * (w * x - y * z) / norm;
    if (std::abs(sinPitch) > 1 - 1e-9) {
        // Looking straight up or down, yaw and roll turn about the same axis; yaw takes it all.
        return {sinPitch > 0 ? 90 : 270,
                ToFullTurn(std::atan2(2 * (w * y - x * z), norm - 2 * (y * y + z * z))), 0};
    }
    return {ToFullTurn(std::asin(sinPitch)),
            ToFullTurn(std::atan2(2 * (x * z + w * y), norm - 2 * (x * x + y * y))),
            ToFullTurn(std::atan2(2 * (x * y + w * z), norm - 2 * (x * x + z * z)))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3() ? Quat() : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3()) return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // The cross product vanishes when `up` is parallel to `forward`, so any sideways axis has to
    // do.
    if (x == Vec3()) x = AnyPerpendicular(z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // Opposite directions leave no axis in the cross product and a w near zero, so a half turn
    // about any perpendicular stands in.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(a));
    // Normalising 1 + cosine and the cross product yields the half angle without trigonometry: at
    // 90 degrees both parts have length 1, which is the quaternion of a 45 degree half angle.
    return glm::normalize(Quat(1 + cosine, glm::cross(a, b)));
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    // Negating `to` when the dot product is negative keeps the blend on the short way round.
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quat SlerpUnclamped(const Quat& from, const Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, t));
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
            Vec4(position, 1)};
}

}  // namespace engine
