#pragma once

#include "engine/scene/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// Raises `onClick` when it is clicked while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& type);

    void OnPointerClick(PointerEvent& event) override;

    SceneEvent<> onClick;
};

}  // namespace engine
