#pragma once

#include "engine/physics/collider_proxy.h"

namespace engine {

/// Tells whether shapes overlap. A distance settles nearly every case of a character in a trigger; Bullet
/// gets the rest. A mesh is a surface with no inside.
class OverlapTester {
public:
    explicit OverlapTester(btCollisionWorld& world) : m_world(world) {}

    bool Test(ColliderProxy& a, ColliderProxy& b) const;
    bool Test(ColliderProxy& a, const Vec3& center, float radius) const;

private:
    bool HaveContact(btCollisionObject& a, btCollisionObject& b) const;

    btCollisionWorld& m_world;
};

}  // namespace engine
