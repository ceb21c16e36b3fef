/*
 * Sizes this rectangle to what the content of child asks for. UpdateSizeDelta has GetPreferredSize
 * lay the child out and then measure it along each axis, so child must be set and have a
 * RectTransform.
 */
#include "widgets/fitting/adjust_size.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/ui/layout_groups.h"

using namespace engine;

void AdjustSize::Describe(TypeBuilder<AdjustSize>& type) {
    type.Base<Component>()
        .Field("child", &AdjustSize::child)
        .Method("UpdateSizeDelta", &AdjustSize::UpdateSizeDelta);
}

void AdjustSize::UpdateSizeDelta() {
    GetRectTransform().SetSizeDelta(GetPreferredSize(child->Owner()));
}

Vec2 AdjustSize::GetPreferredSize(const SceneObject& object) {
    // The measuring below should see the current content, not the layout of an earlier pass.
    RebuildLayoutNow(*object.GetComponent<RectTransform>());
    return {HandleSelfFittingAlongAxis(0, object), HandleSelfFittingAlongAxis(1, object)};
}

float AdjustSize::HandleSelfFittingAlongAxis(int axis, const SceneObject& object) {
    if (axis != 0 && axis != 1) throw ArgumentError("An axis is 0 or 1, not " + std::to_string(axis));
    const LayoutSizes sizes = MeasureLayout(*object.GetComponent<RectTransform>(), axis);
    const Ref<ContentSizeFitter> fitter = object.GetComponent<ContentSizeFitter>();
    // With a least size of 80 and a preferred one of 200, a fitter set to MinSize on this axis
    // gives 80; another mode, or no fitter, gives 200.
    return fitter && fitter->FitAlong(axis) == FitMode::MinSize ? sizes.min : sizes.preferred;
}
