#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::model {

struct Shape;

/// The bare form of a shape: polygons, clockwise from outside, that share their corners.
struct Surface {
    using Face = std::vector<uint32_t>;

    uint32_t AddCorner(const Vec3& position) {
        corners.push_back(position);
        return static_cast<uint32_t>(corners.size() - 1);
    }
    std::vector<Vec3> CornersOf(const Face& face) const;

    std::vector<Vec3> corners;
    std::vector<Face> faces;
};

/// That of any shape but a group or a model, before its jitter and its placing.
Surface MakeSurface(const Shape& shape);

}  // namespace engine::model
