#pragma once

#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace engine {

/// Where content sits in a rectangle that is larger than it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
void Describe(EnumBuilder<TextAnchor>& type);

/// The share of the spare room that lies left of the content (x) and above it (y).
Vec2 LeadingShare(TextAnchor anchor);

}  // namespace engine
