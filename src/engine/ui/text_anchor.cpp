/*
 * Registers the anchors' names for reflection and turns an anchor into shares of the spare room.
 */
#include "engine/ui/text_anchor.h"

#include "engine/core/reflection.h"

namespace engine {

void Describe(EnumBuilder<TextAnchor>& type) {
    type.Member("UpperLeft", TextAnchor::UpperLeft)
        .Member("UpperCenter", TextAnchor::UpperCenter)
        .Member("UpperRight", TextAnchor::UpperRight)
        .Member("MiddleLeft", TextAnchor::MiddleLeft)
        .Member("MiddleCenter", TextAnchor::MiddleCenter)
        .Member("MiddleRight", TextAnchor::MiddleRight)
        .Member("LowerLeft", TextAnchor::LowerLeft)
        .Member("LowerCenter", TextAnchor::LowerCenter)
        .Member("LowerRight", TextAnchor::LowerRight);
}

Vec2 LeadingShare(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    // Relies on the enumerators running row by row, three to a row: `MiddleRight` is 5, so column
    // 2 and row 1 give (1, 0.5).
    return Vec2(index % 3, index / 3) / 2.f;
}

}  // namespace engine
