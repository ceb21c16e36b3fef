#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::model {

struct Shape;

/// Where one copy of a shape goes.
struct Placement {
    Mat4 matrix;
    float brightness = 1;
};

/// The shape's own place, multiplied by its repeat, its mirror and its scatter. Throws `ArgumentError` for
/// too many.
std::vector<Placement> PlaceCopies(const Shape& shape);

}  // namespace engine::model
