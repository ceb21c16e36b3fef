#pragma once

#include "engine/core/color.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Graphic;

/// Base of the controls. It tints a graphic by what the pointer does, and is selected when pressed.
class Selectable : public UiComponent,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
public:
    static void Describe(TypeBuilder<Selectable>& type);

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Whether it reacts now: it is enabled, and neither it nor a canvas group above it forbids that.
    bool IsInteractable() const;

    /// The graphic that is tinted; that of its own object unless another is set.
    Ref<Graphic> TargetGraphic() const;
    void SetTargetGraphic(const Ref<Graphic>& graphic);
    /// Shows the tint that its state calls for.
    void RefreshLook();

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override {}

    Color highlightedColor{0.96f, 0.96f, 0.96f};
    Color pressedColor{0.78f, 0.78f, 0.78f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    void WhenEnabled() override { RefreshLook(); }
    void WhenDisabled() override;

private:
    Color Tint() const;

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    bool m_isHovered = false;
    bool m_isPressed = false;
};

}  // namespace engine
