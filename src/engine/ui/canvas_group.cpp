/*
 * Joins the flags of the enabled groups from an object up to its topmost ancestor, marks the
 * canvases around a group that comes or goes, and has the controls below redo their look when they
 * may react differently.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/reflection.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/selectable.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Base<Component>()
        .Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* at = &object; at; at = ParentOf(*at)) {
        const CanvasGroup* group = FindEnabled<CanvasGroup>(*at);
        if (!group) continue;
        // One false on the way up decides: true, false, true comes to false, whatever the order.
        effect.interactable &= group->m_interactable;
        effect.blocksRaycasts &= group->m_blocksRaycasts;
    }
    return effect;
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (Assign(m_interactable, interactable)) RefreshControls();
}

void CanvasGroup::Announce() {
    CanvasSystem::Current().MarkAround(Owner());
    // A group that lets controls react changes nothing in EffectOn, so its coming or going leaves
    // their look alone.
    if (!m_interactable) RefreshControls();
}

void CanvasGroup::RefreshControls() {
    for (const Ref<Selectable>& control : Owner().GetComponentsInChildren<Selectable>())
        control->RefreshLook();
}

}  // namespace engine
