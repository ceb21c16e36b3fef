/*
 * Marks the sorting canvas above a mask dirty when the mask is enabled, disabled or starts or
 * stops showing its graphic, so masks hold no drawing state here.
 */
#include "engine/ui/masks.h"

#include "engine/core/reflection.h"
#include "engine/ui/canvas.h"

namespace engine {

void MaskComponent::MarkCanvasDirty() const {
    if (Canvas* canvas = Canvas::FindSorting(Owner())) canvas->MarkHierarchyDirty();
}

void MaskComponent::WhenEnabled() {
    GetRectTransform();
    MarkCanvasDirty();
}

void Mask::Describe(TypeBuilder<Mask>& type) {
    type.Base<Component>().Field("showMaskGraphic", &Mask::m_showMaskGraphic);
}

void Mask::SetShowMaskGraphic(bool show) {
    if (Assign(m_showMaskGraphic, show)) MarkCanvasDirty();
}

}  // namespace engine
