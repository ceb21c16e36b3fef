#pragma once

#include "engine/render/mesh.h"

namespace engine::model {

class Palette;
struct Shape;

/// The coloured triangles of any shape but a group or a model, before its placing.
MeshData PaintShape(const Shape& shape, const Palette& palette);

}  // namespace engine::model
