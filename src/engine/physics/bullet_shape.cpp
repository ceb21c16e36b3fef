/*
 * Turns a Shape into the matching Bullet shape, choosing by its kind and, for meshes, by whether
 * it will move. Position and rotation are left to the caller, so one BulletShape serves for as
 * long as the form stays the same.
 */
#include "engine/physics/bullet_shape.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {
namespace {

/// Bullet rounds edges by a margin, and cannot cope with shapes of no thickness.
constexpr float kMargin = 0.005f;

}  // namespace

BulletShape::BulletShape(const Shape& shape, Use use) {
    if (shape.kind == Shape::Kind::Box) {
        MakeBox(shape.halfSize);
    } else if (shape.kind == Shape::Kind::Capsule) {
        // For a capsule, halfSize.y is half the straight part, without the caps.
        MakeCapsule(std::max(shape.radius, kMargin), shape.halfSize.y);
    } else if (shape.triangles->empty()) {
        // A mesh must bring a triangle list, even if an empty one. Neither MakeHull nor
        // MakeSurface is given an empty list.
        m_shape = std::make_unique<btEmptyShape>();
    } else if (use == Use::Moving) {
        MakeHull(*shape.triangles);
    } else {
        MakeSurface(*shape.triangles);
    }
}

void BulletShape::MakeBox(const Vec3& halfSize) {
    m_shape = std::make_unique<btBoxShape>(ToBullet(glm::max(halfSize, kMargin)));
    // Bullet takes the margin out of the box's size, so the box does not grow. A half size of 0
    // has become 0.005.
    m_shape->setMargin(kMargin);
}

void BulletShape::MakeCapsule(float radius, float halfLength) {
    if (halfLength > 0) {
        m_shape = std::make_unique<btCapsuleShape>(radius, 2 * halfLength);
    } else {
        m_shape = std::make_unique<btSphereShape>(radius);
    }
}

void BulletShape::MakeHull(const std::vector<Vec3>& corners) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& corner : corners) hull->addPoint(ToBullet(corner), false);
    // Drops repeated and inner points: the 36 corners of a cube's 12 triangles come down to 8. The
    // bounds are worked out last because they include the margin.
    hull->optimizeConvexHull();
    hull->setMargin(kMargin);
    hull->recalcLocalAabb();
    m_shape = std::move(hull);
}

void BulletShape::MakeSurface(const std::vector<Vec3>& corners) {
    m_triangles = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        m_triangles->addTriangle(ToBullet(corners[i]), ToBullet(corners[i + 1]), ToBullet(corners[i + 2]));
    }
    // Bullet keeps only a pointer to the triangles, so m_triangles must outlive the shape.
    m_shape = std::make_unique<btBvhTriangleMeshShape>(m_triangles.get(), true);
}

}  // namespace engine
