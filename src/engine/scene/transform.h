#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;

/// An object's place in space and in the hierarchy. Only the local values are stored: moving an object
/// touches none of its children, and world values are worked out when they are read.
class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}

    SceneObject& Owner() const { return m_owner; }

    const Vec3& LocalPosition() const { return m_position; }
    const Quat& LocalRotation() const { return m_rotation; }
    const Vec3& LocalScale() const { return m_scale; }
    Vec3 LocalEulerAngles() const { return ToEuler(m_rotation); }
    void SetLocalPosition(const Vec3& position) { Change(m_position, position); }
    /// Takes a unit rotation.
    void SetLocalRotation(const Quat& rotation) { Change(m_rotation, rotation); }
    void SetLocalScale(const Vec3& scale) { Change(m_scale, scale); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vec3 Position() const { return m_parent ? m_parent->TransformPoint(m_position) : m_position; }
    Quat Rotation() const { return m_parent ? m_parent->Rotation() * m_rotation : m_rotation; }
    /// The product of the scales up to the root; exact unless an unevenly scaled parent has turned children.
    Vec3 WorldScale() const { return m_parent ? m_parent->WorldScale() * m_scale : m_scale; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetPosition(const Vec3& position) {
        SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
    }
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    /// A zero direction changes nothing.
    void SetForward(const Vec3& direction, const Vec3& up = kUp);
    void LookAt(const Vec3& point, const Vec3& up = kUp) { SetForward(point - Position(), up); }
    /// Turns about the object's own axes.
    void RotateLocal(const Quat& turn);
    void RotateWorld(const Quat& turn) { SetRotation(turn * Rotation()); }

    /// From this object's space to the world.
    Vec3 TransformPoint(Vec3 point) const {
        for (const Transform* at = this; at; at = at->m_parent) {
            point = at->m_position + at->m_rotation * (at->m_scale * point);
        }
        return point;
    }
    /// From the world to this object's space. An axis of scale 0 gives 0.
    Vec3 InverseTransformPoint(const Vec3& point) const;
    Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    Vec3 InverseTransformDirection(const Vec3& direction) const { return Inverse(Rotation()) * direction; }
    /// Cached until this transform or one above it changes.
    const Mat4& LocalToWorld() const;

    /// Grows whenever a local value or the parent changes.
    uint64_t LocalStamp() const { return m_stamp; }
    /// Grows whenever the place in the world changes, so others can cache what they derive from it.
    uint64_t WorldStamp() const {
        uint64_t stamp = m_stamp;
        for (const Transform* at = m_parent; at; at = at->m_parent) stamp = std::max(stamp, at->m_stamp);
        return stamp;
    }

    /// Null for a root.
    Transform* Parent() const { return m_parent; }
    /// Makes this the parent's last child, or a root of its scene. Throws `ArgumentError` for a parent below
    /// this transform. An object whose destruction has begun stays where it is.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    /// True also for itself.
    bool IsChildOf(const Transform& ancestor) const;

    /// Holds until the children change.
    std::span<Transform* const> Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Throws `ArgumentError` for an index outside the children.
    Transform& Child(int index) const;
    /// The descendant at a path of names such as "Body/Head", active or not.
    Ref<Transform> Find(std::string_view path) const;

    int SiblingIndex() const;
    /// The index is limited to those that exist.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

private:
    friend class Lifecycle;

    template <class T>
    void Change(T& field, const T& value) {
        field = value;
        Touch();
    }
    void Touch() { m_stamp = ++s_lastStamp; }
    std::vector<Transform*>& Siblings() const;

    static inline uint64_t s_lastStamp = 1;

    Vec3 m_position;
    Quat m_rotation;
    Vec3 m_scale{1};
    Transform* m_parent = nullptr;
    uint64_t m_stamp = 1;
    SceneObject& m_owner;
    std::vector<Transform*> m_children;
    mutable uint64_t m_matrixStamp = 0;
    mutable Mat4 m_matrix;
};

}  // namespace engine
