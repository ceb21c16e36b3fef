/*
 * Publishes the click event to reflection and drops clicks that arrive while not interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/reflection.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
