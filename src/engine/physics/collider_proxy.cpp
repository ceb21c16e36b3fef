#include "engine/physics/collider_proxy.h"

namespace engine {

void ColliderProxy::Refresh() {
    Shape current = collider.WorldShape();
    if (m_bulletShape && !current.HasFormOf(shape)) m_bulletShape.reset();
    shape = std::move(current);
    bounds = shape.WorldBounds();
    m_stamp = m_transform.WorldStamp();
    moved = true;
}

void ColliderProxy::Attach(const Ref<RigidBody>& body) {
    if (m_body) m_body->Rebuild();
    m_body = body;
    if (m_body) m_body->Rebuild();
    m_stamp = 0;
}

btCollisionObject& ColliderProxy::BulletObject() {
    if (!m_bulletObject) {
        m_bulletObject = std::make_unique<btCollisionObject>();
        // Bullet multiplies these for the two sides of a contact, so the body alone decides.
        m_bulletObject->setFriction(1);
        m_bulletObject->setRestitution(1);
        // An active obstacle would keep the bodies on it awake.
        m_bulletObject->forceActivationState(ISLAND_SLEEPING);
    }
    if (!m_bulletShape)
        m_bulletObject->setCollisionShape(m_bulletShape.emplace(shape, BulletShape::Use::Fixed).Get());
    m_bulletObject->setWorldTransform(ToBullet(shape.center, shape.rotation));
    return *m_bulletObject;
}

}  // namespace engine
