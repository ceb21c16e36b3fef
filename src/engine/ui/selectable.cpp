#include "engine/ui/selectable.h"

#include "engine/core/reflection.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Base<Component>()
        .Field("interactable", &Selectable::m_interactable)
        .Field("targetGraphic", &Selectable::m_targetGraphic)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::SetInteractable(bool interactable) {
    if (Assign(m_interactable, interactable)) RefreshLook();
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(Owner()).interactable;
}

Ref<Graphic> Selectable::TargetGraphic() const {
    return m_targetGraphic ? m_targetGraphic : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
    m_targetGraphic = graphic;
    RefreshLook();
}

void Selectable::RefreshLook() {
    const Ref<Graphic> graphic = TargetGraphic();
    if (graphic && !graphic->Owner().IsBeingDestroyed()) graphic->GetCanvasRenderer().SetColor(Tint());
}

void Selectable::OnPointerEnter(PointerEvent&) {
    m_isHovered = true;
    RefreshLook();
}

void Selectable::OnPointerExit(PointerEvent&) {
    m_isHovered = false;
    RefreshLook();
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (IsInteractable()) EventSystem::Current().SetSelected(Owner());
    m_isPressed = true;
    RefreshLook();
}

void Selectable::OnPointerUp(PointerEvent&) {
    m_isPressed = false;
    RefreshLook();
}

void Selectable::WhenDisabled() {
    m_isHovered = m_isPressed = false;
    RefreshLook();
}

Color Selectable::Tint() const {
    if (!IsActiveAndEnabled()) return kWhite;
    if (!IsInteractable()) return disabledColor;
    if (!m_isHovered) return kWhite;
    return m_isPressed ? pressedColor : highlightedColor;
}

}  // namespace engine
