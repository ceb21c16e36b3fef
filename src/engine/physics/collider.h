#pragma once

#include <memory>

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine {

class ColliderProxy;

/// Gives its object a shape, which is either solid or a trigger.
///
/// Solids stop casts and rigid bodies. A trigger notices every solid of another object that overlaps it,
/// however the two are moved; no rigid body is needed. Both objects get the notices, in each physics step:
/// first the exits, then the entries and stays, each in the order in which the triggers, and then the solids,
/// were switched on. Switching either on while they overlap is an entry. Switching one off, or destroying it,
/// is no exit.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);

    Collider();
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    /// A change counts as switching the collider off and on again.
    void SetIsTrigger(bool isTrigger);

    virtual Shape WorldShape() const = 0;
    Bounds WorldBounds() const { return WorldShape().WorldBounds(); }

protected:
    /// For every change of a field that `WorldShape` reads.
    template <class T>
    void Reshape(T& field, const T& value) {
        field = value;
        Reattach();
    }

private:
    friend class RigidBody;

    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenParentChanged() override { Reattach(); }

    /// Has the physics take a new look at the shape, and at the body that carries it.
    void Reattach();

    bool m_isTrigger = false;
    std::unique_ptr<ColliderProxy> m_proxy;
};

/// Base of the shapes that are given by a few numbers, in the object's own space.
class PrimitiveCollider : public Collider {
public:
    static void Describe(TypeBuilder<PrimitiveCollider>& type);

    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center) { Reshape(m_center, center); }

protected:
    Shape Place(Shape::Kind kind, const Vec3& halfSize, float radius) const;

private:
    Vec3 m_center;
};

class BoxCollider final : public PrimitiveCollider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    const Vec3& Size() const { return m_size; }
    void SetSize(const Vec3& size) { Reshape(m_size, size); }
    Shape WorldShape() const override;

private:
    Vec3 m_size{1};
};

/// It grows with the largest of its object's scales.
class SphereCollider final : public PrimitiveCollider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Reshape(m_radius, radius); }
    Shape WorldShape() const override;

private:
    float m_radius = 0.5f;
};

/// It stands along its object's up axis.
class CapsuleCollider final : public PrimitiveCollider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Reshape(m_radius, radius); }
    /// From tip to tip.
    float Height() const { return m_height; }
    void SetHeight(float height) { Reshape(m_height, height); }
    Shape WorldShape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2;
};

}  // namespace engine
