/*
 * Decides whether two colliders, or a collider and a sphere, overlap. Cheap distance checks come
 * first, and Bullet's contact test settles the pairs they leave open. Touching counts as overlap.
 */
#include "engine/physics/overlap_tester.h"

namespace engine {
namespace {

struct ContactFinder final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& contact, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A positive distance is a gap. One contact without a gap is enough, whatever the others
        // say.
        found = found || contact.getDistance() <= 0;
        return 0;
    }

    bool found = false;
};

/// None when the distance from the capsule's centre leaves it open.
std::optional<bool> JudgeByDistance(const Shape& capsule, const Shape& other) {
    if (capsule.kind != Shape::Kind::Capsule || other.kind == Shape::Kind::Mesh) return std::nullopt;
    // The capsule contains a ball of its radius and fits in one larger by halfSize.y. With radius
    // 0.5 and halfSize.y 0.5, a distance of 0.4 is an overlap, 1.2 is none, and 0.8 stays open.
    const float gap = other.DistanceTo(capsule.center) - capsule.radius;
    if (gap > 0 && gap <= capsule.halfSize.y) return std::nullopt;
    return gap <= 0;
}

}  // namespace

bool OverlapTester::Test(ColliderProxy& a, ColliderProxy& b) const {
    if (const std::optional<bool> overlap = JudgeByDistance(a.shape, b.shape)) return *overlap;
    // The test is not symmetric, so the second shape gets its turn as the capsule.
    if (const std::optional<bool> overlap = JudgeByDistance(b.shape, a.shape)) return *overlap;
    return HaveContact(a.BulletObject(), b.BulletObject());
}

bool OverlapTester::Test(ColliderProxy& a, const Vec3& center, float radius) const {
    if (a.shape.kind != Shape::Kind::Mesh) return a.shape.DistanceTo(center) <= radius;
    // A point cannot overlap a surface that has no inside.
    if (radius <= 0) return false;
    btSphereShape sphere(radius);
    btCollisionObject object;
    object.setCollisionShape(&sphere);
    // The sphere's object is never added to the world; the contact test takes any two objects.
    object.setWorldTransform(ToBullet(center, Quat()));
    return HaveContact(object, a.BulletObject());
}

bool OverlapTester::HaveContact(btCollisionObject& a, btCollisionObject& b) const {
    ContactFinder finder;
    m_world.contactPairTest(&a, &b, finder);
    return finder.found;
}

}  // namespace engine
