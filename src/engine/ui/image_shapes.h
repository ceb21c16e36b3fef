#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

class VertexBuilder;

/// A picture laid over a rectangle. Borders are (left, bottom, right, top); they keep their size while the
/// middle stretches.
struct ImageShape {
    Rect area;
    Rect uv{0, 0, 1, 1};
    Vec4 border;    ///< In the units of `area`. Shrunk together when they do not fit.
    Vec4 uvBorder;  ///< In the units of `uv`.
    Color32 color;

    /// Adds up to nine quads: those parts that lie inside `shown`, which is in fractions of the area.
    void AddSlices(VertexBuilder& vertices, const Rect& shown, bool withCentre) const;
    /// Adds the sector swept from the direction `startDegrees` (0 right, 90 up, a multiple of 90) by
    /// `sweepDegrees`, counter-clockwise when positive. Borders are ignored.
    void AddSector(VertexBuilder& vertices, float startDegrees, float sweepDegrees) const;
};

}  // namespace engine
