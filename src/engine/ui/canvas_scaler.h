#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class ScreenMatchMode {
    MatchWidthOrHeight,
    Expand,  ///< The canvas is at least as large as the reference on both axes.
    Shrink,  ///< The canvas is at most as large.
};
void Describe(EnumBuilder<ScreenMatchMode>& type);

/// Scales the root canvas on its object, so that what was laid out for one resolution suits every screen.
class CanvasScaler final : public Component {
public:
    static void Describe(TypeBuilder<CanvasScaler>& type);

    float ScaleFor(const Vec2& screenSize) const;

    Vec2 referenceResolution{750, 1334};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;  ///< 0 keeps the reference's width, 1 its height.
    /// The resolution of the text on a world-space canvas.
    float dynamicPixelsPerUnit = 1;

private:
    void WhenEnabled() override;
};

}  // namespace engine
