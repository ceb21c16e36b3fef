#pragma once

// Space is left-handed: +X right, +Y up, +Z forward. Angles are in degrees.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Vectors start as zero; rotations and matrices as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Limits to 0..1. NaN gives 0.
constexpr float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Interpolates with `t` limited to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, in 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Wraps into 0..length.
float Repeat(float value, float length);
/// The shortest turn from one angle to the other, in -180..180.
float DeltaAngle(float from, float to);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

inline float SqrLength(const Vec2& v) {
    return glm::dot(v, v);
}
inline float SqrLength(const Vec3& v) {
    return glm::dot(v, v);
}
inline bool ApproxEqual(const Vec2& a, const Vec2& b) {
    return SqrLength(a - b) < 1e-10f;
}
inline bool ApproxEqual(const Vec3& a, const Vec3& b) {
    return SqrLength(a - b) < 1e-10f;
}

/// The unit vector, or zero for one shorter than 0.00001.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<N, float>(0);
}

/// The angle between two directions, in 0..180; 0 when either is zero.
float Angle(const Vec3& a, const Vec3& b);
/// The same, negative when the turn from `a` to `b` runs against `axis`.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
float Angle(const Quat& a, const Quat& b);

/// The rotation about Z, then X, then Y.
Quat FromEuler(const Vec3& degrees);
/// The inverse of `FromEuler`, each angle in 0..360.
Vec3 ToEuler(const Quat& rotation);
/// The identity for a zero axis.
Quat AngleAxis(float degrees, const Vec3& axis);
/// Turns +Z to `forward`, and +Y as near to `up` as it goes. The identity for a zero `forward`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// The shortest rotation that turns one direction into the other.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// The inverse of a unit rotation.
inline Quat Inverse(const Quat& q) {
    return {q.w, -q.x, -q.y, -q.z};
}

// These take the short way round, with `t` limited to 0..1 unless they say otherwise.
Quat Lerp(const Quat& from, const Quat& to, float t);
Quat Slerp(const Quat& from, const Quat& to, float t);
Quat SlerpUnclamped(const Quat& from, const Quat& to, float t);

/// The matrix that scales, then rotates, then moves.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);

inline Vec3 MultiplyVector(const Mat4& m, const Vec3& v) {
    return Vec3(m[0]) * v.x + Vec3(m[1]) * v.y + Vec3(m[2]) * v.z;
}
/// Applies an affine matrix.
inline Vec3 MultiplyPoint(const Mat4& m, const Vec3& p) {
    return MultiplyVector(m, p) + Vec3(m[3]);
}

}  // namespace engine
