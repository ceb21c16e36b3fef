/*
 * Ties a renderer to the render system while it is enabled, and passes each change of its
 * visibility on to the listeners on the same object. Enabling registers it; disabling takes it off
 * again and then reports it as out of view. The draw items of derived classes start from the
 * settings held here.
 */
#include "engine/render/renderer.h"

#include <utility>

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Base<Component>()
        .Field("material", &Renderer::material)
        .Field("tint", &Renderer::tint)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
}

void Renderer::WhenEnabled() {
    RenderSystem::Instance().Add(*this);
}

void Renderer::WhenDisabled() {
    RenderSystem::Instance().Remove(*this);
    // Listeners that last heard true hear false here; for a renderer already out of view this does
    // nothing.
    SetVisible(false);
}

DrawItem Renderer::NewItem(const Shared<Material>& fallback) const {
    return {
        .state = {.material = material ? material.get() : fallback.get(), .receiveShadows = receiveShadows},
        .tint = tint,
        .castShadows = castShadows,
        .sortingOrder = sortingOrder};
}

void Renderer::SetVisible(bool visible) {
    // The new value is stored before any listener runs, so one that asks `IsVisible` gets it.
    if (std::exchange(m_visible, visible) == visible) return;
    for (size_t i = 0; i < Owner().Components().size(); ++i) {  // A listener may add components.
        if (auto* listener = dynamic_cast<VisibilityListener*>(Owner().Components()[i].get())) {
            Console::Guard("WhenVisibilityChanged", [&] { listener->WhenVisibilityChanged(visible); });
        }
    }
}

}  // namespace engine
