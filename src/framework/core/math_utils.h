#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

/// The curves and frames that paths are made of.
class MathUtils {
public:
    using Vec3 = engine::Vec3;
    using Quat = engine::Quat;

    static float FloatBezier(float p0, float p1, float p2, float p3, float t);
    static Vec3 Vector3Bezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);

    /// The identity for a rotation of length 0.
    static Quat QuaternionNormalize(const Quat& q);
    /// A blend from `p` to `nextP` that eases into its end. The two neighbours have no say in it.
    static Quat QuaternionBezier(const Quat& p, const Quat& prevP, const Quat& nextP, const Quat& nextNextP,
                                 float stepPos);

    /// Replaces the lists with one frame per knot. With fewer than two knots they stay as they are.
    static void CalcVectors(std::span<const Vec3> actKnotList, std::vector<Vec3>& normalList,
                            std::vector<Vec3>& tangentList, std::vector<Vec3>& bitangentList);

    static Vec3 RayPlaneIntersect(const Vec3& point, const Vec3& direct, const Vec3& planeNormal,
                                  const Vec3& planePoint);
    static float PointLineDistance(const Vec3& point, const Vec3& linePoint1, const Vec3& linePoint2);
    static Vec3 RotateAround(const Vec3& position, const Vec3& center, const Vec3& axis, float angle);
};
