/*
 * Converts between local and world placement and edits the hierarchy. World setters work out the
 * local value through the parent and store it with the local setters, which also renew the stamp
 * that `LocalToWorld` compares to see whether its cached matrix still holds. Changes of parent or
 * sibling order are passed on to `Lifecycle`, which also supplies the sibling list for roots.
 */
#include "engine/scene/transform.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Keeps infinities and NaN out of the result where a scale is 0: (6, 4, 5) by (2, 0, 1) gives (3,
// 0, 5).
Vec3 DivideOrZero(const Vec3& a, const Vec3& b) {
    return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y, b.z == 0 ? 0 : a.z / b.z};
}

}  // namespace

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(glm::normalize(m_parent ? Inverse(m_parent->Rotation()) * rotation : rotation));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(const Vec3& direction, const Vec3& up) {
    if (Normalized(direction) != Vec3()) SetRotation(LookRotation(direction, up));
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::RotateLocal(const Quat& turn) {
    SetLocalRotation(glm::normalize(m_rotation * turn));
}

// Undoes `TransformPoint` from the root down, each level in reverse: position, rotation, scale. At
// position 1 with scale 2 and no turn, 5 becomes (5 - 1) / 2 = 2.
Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
    const Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(point) : point;
    return DivideOrZero(Inverse(m_rotation) * (inParent - m_position), m_scale);
}

const Mat4& Transform::LocalToWorld() const {
    const Mat4* parent = m_parent ? &m_parent->LocalToWorld() : nullptr;
    // The parent's matrix was refreshed just above, so its stamp is the newest of its whole chain.
    // All stamps come from one counter and can be compared: with own stamp 5, cached stamp 5 and a
    // parent moved at 9, the result is 9 and the matrix is rebuilt.
    const uint64_t stamp = std::max(m_stamp, m_parent ? m_parent->m_matrixStamp : 0);
    if (stamp != m_matrixStamp) {
        m_matrixStamp = stamp;
        m_matrix = Compose(m_position, m_rotation, m_scale);
        if (parent) m_matrix = *parent * m_matrix;
    }
    return m_matrix;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == m_parent || m_owner.IsBeingDestroyed()) return;
    if (parent && parent->IsChildOf(*this)) {
        throw ArgumentError(fmt::format("\"{}\" cannot hang below itself", m_owner.Name()));
    }
    // Read before relinking, because world values are worked out through the current parent.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();
    Transform* const oldParent = m_parent;

    Lifecycle::Relink(*this, parent);
    if (keepWorldPlacement) {
        SetPositionAndRotation(position, rotation);
        SetLocalScale(parent ? DivideOrZero(scale, parent->WorldScale()) : scale);
    }
    // Comes last, so that the new parent and the final placement are both set when the change is
    // announced.
    Lifecycle::Current().Reparented(m_owner, oldParent);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsChildOf(ancestor));
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw ArgumentError(fmt::format("\"{}\" has no child {}", m_owner.Name(), index));
    }
    return *m_children[static_cast<size_t>(index)];
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Transform* child : m_children) {
        // Siblings may share a name. If the first "Body" has no "Head", the search goes on to the
        // next "Body".
        if (child->m_owner.Name() != path.substr(0, slash)) continue;
        if (const Ref<Transform> found =
                slash == path.npos ? Ref(child) : child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Transform*>& Transform::Siblings() const {
    return m_parent ? m_parent->m_children : Lifecycle::RootsAround(m_owner);
}

int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int current = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    // The index counts after the removal: moving A to 2 in A, B, C, D leaves B, C, D and then
    // gives B, C, A, D.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, this);
    Lifecycle::ChildrenChanged(m_parent);
}

}  // namespace engine
