/*
 * Works out how many screen pixels a canvas unit covers from the screen and a reference
 * resolution, and hands the scaler to the canvas on the same object.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/ui/canvas.h"

namespace engine {

void Describe(EnumBuilder<ScreenMatchMode>& type) {
    type.Member("MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight)
        .Member("Expand", ScreenMatchMode::Expand)
        .Member("Shrink", ScreenMatchMode::Shrink);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.Base<Component>()
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("dynamicPixelsPerUnit", &CanvasScaler::dynamicPixelsPerUnit)
        .Check([](const CanvasScaler& scaler) {
            const Vec2& reference = scaler.referenceResolution;
            // The smallest of the three stands for all; ScaleFor divides by both sides of the
            // reference, so neither may be 0.
            if (std::min({reference.x, reference.y, scaler.dynamicPixelsPerUnit}) <= 0)
                throw ArgumentError("a resolution must be above 0");
        });
}

float CanvasScaler::ScaleFor(const Vec2& screenSize) const {
    // A 1500 by 1334 screen against 750 by 1334 gives ratios 2 and 1: Expand takes 1, Shrink takes
    // 2, and a match of 0.5 gives 2 * 0.5^0.5, about 1.41.
    const Vec2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Geometric, so that twice the width and half the height cancel out.
    return ratio.x * std::pow(ratio.y / ratio.x, Clamp01(matchWidthOrHeight));
}

void CanvasScaler::WhenEnabled() {
    Canvas* canvas = Owner().FindComponent<Canvas>();
    if (!canvas) return;
    canvas->m_scaler = this;
    // The canvas must know its scaler before it is fitted. One that is not active is only given
    // the scaler.
    if (canvas->IsActiveAndEnabled()) canvas->Fit();
}

}  // namespace engine
