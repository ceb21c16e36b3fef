/*
 * Derives the six planes of a view volume from its projection matrix and tests boxes against them.
 */
#include "engine/render/frustum.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const Mat4& toClip) {
    const Mat4 rows = glm::transpose(toClip);
    // A point is inside when -w <= x <= w, and likewise for y and z. Each row sum or difference is
    // one such condition, positive inside.
    m_planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::Touches(const Bounds& box) const {
    const Vec4 center(box.Center(), 1);
    const Vec3 reach = box.Size() / 2.f;
    return std::ranges::all_of(m_planes, [&](const Vec4& plane) {
        // Adds the box's furthest reach towards the inner side to its centre's value. Both terms
        // scale with the plane's length, so the sign holds without normalising.
        return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), reach) >= 0;
    });
}

}  // namespace engine
