/*
 * Applies one sorting number either to the renderers at and below the owner or to a canvas on the
 * owner itself. `isUI` chooses between the two when `Init` runs.
 */
#include "framework/core/renderer_order.h"

#include "engine/core/reflection.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycaster.h"

void CRendererOrder::Describe(engine::TypeBuilder<CRendererOrder>& type) {
    type.Base<Component>()
        .Field("order", &CRendererOrder::order)
        .Field("isUI", &CRendererOrder::isUI)
        .Field("isRaycast", &CRendererOrder::isRaycast);
}

void CRendererOrder::Init() {
    if (!isUI) {
        for (const auto& renderer : Owner().GetComponentsInChildren<engine::Renderer>()) {
            renderer->sortingOrder = order;
        }
        return;
    }
    // Reusing a canvas that is already there lets `Init` run again after `order` has changed.
    engine::Canvas& canvas = Owner().GetOrAddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
    Owner().GetOrAddComponent<engine::GraphicRaycaster>();
}
