/*
 * Turns an object's placement into a cut for the navigation mesh, and lists the component with
 * Navigation while it is enabled. Navigation asks for WorldCut again whenever it carves.
 */
#include "engine/navigation/nav_obstacle.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/reflection.h"
#include "engine/navigation/navigation.h"

namespace engine {

void Describe(EnumBuilder<NavObstacle::Form>& type) {
    type.Member("Box", NavObstacle::Form::Box).Member("Cylinder", NavObstacle::Form::Cylinder);
}

void NavObstacle::Describe(TypeBuilder<NavObstacle>& type) {
    type.Base<Component>()
        .Field("shape", &NavObstacle::m_shape)
        .Field("center", &NavObstacle::m_center)
        .Field("size", &NavObstacle::m_size);
}

NavCut NavObstacle::WorldCut() const {
    const Transform& transform = GetTransform();
    const Vec3 worldCenter = transform.TransformPoint(m_center);
    // A mirrored object has a negative scale; size 2 at scale -3 still gives a half size of 3.
    const Vec3 halfSize = glm::abs(m_size * transform.WorldScale()) / 2.f;
    if (m_shape == Form::Cylinder) return {worldCenter, {0, halfSize.y, 0}, std::max(halfSize.x, halfSize.z)};
    const Vec3 right = transform.Right();
    const Vec2 onGround = Normalized(Vec2(right.x, right.z));
    // When the right axis points straight up or down it has no heading on the ground, so the
    // world's X axis is used.
    return {worldCenter, halfSize, 0, onGround == Vec2() ? Vec2(1, 0) : onGround};
}

void NavObstacle::WhenEnabled() {
    Navigation::Current().AddObstacle(*this);
}

void NavObstacle::WhenDisabled() {
    Navigation::Current().RemoveObstacle(*this);
}

}  // namespace engine
