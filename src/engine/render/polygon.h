#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Points out of the side from which the corners run clockwise; its length is twice the area.
Vec3 AreaNormal(std::span<const Vec3> corners);

/// Splits a flat polygon, convex or not, into triangles that wind as it does: three of its corners' numbers
/// for each. Whatever its shape, every edge ends up in one triangle, so a surface that it closes stays
/// closed.
std::vector<uint32_t> Triangulate(std::span<const Vec3> corners);

}  // namespace engine
