#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/shape.h"

namespace engine {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// The form of a `Shape`, without its place, as Bullet takes it.
class BulletShape {
public:
    /// Bullet can move convex shapes only, so for a moving mesh it gets the hull.
    enum class Use { Fixed, Moving };

    BulletShape(const Shape& shape, Use use);

    btCollisionShape* Get() const { return m_shape.get(); }

private:
    void MakeBox(const Vec3& halfSize);
    void MakeCapsule(float radius, float halfLength);
    void MakeHull(const std::vector<Vec3>& corners);
    void MakeSurface(const std::vector<Vec3>& corners);

    std::unique_ptr<btTriangleMesh> m_triangles;
    std::unique_ptr<btCollisionShape> m_shape;
};

}  // namespace engine
