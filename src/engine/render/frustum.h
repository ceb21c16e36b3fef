#pragma once

#include <array>

#include "engine/core/geometry.h"

namespace engine {

/// The volume that a projection shows.
class Frustum {
public:
    Frustum() = default;
    /// In the space that `toClip` starts from.
    explicit Frustum(const Mat4& toClip);

    /// May also answer true for a box just beyond a corner.
    bool Touches(const Bounds& box) const;

private:
    std::array<Vec4, 6> m_planes;
};

}  // namespace engine
