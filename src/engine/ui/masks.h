#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

/// Base of the components that hide the parts of their descendants which lie outside them. The pointer does
/// not hit what lies outside their rectangle.
class MaskComponent : public UiComponent {
protected:
    void MarkCanvasDirty() const;

private:
    void WhenEnabled() override;
    void WhenDisabled() override { MarkCanvasDirty(); }
};

/// Cuts to the upright rectangle that its own covers on screen. The cheaper of the two masks.
class RectMask final : public MaskComponent {};

/// Cuts to the shape of its object's graphic.
class Mask final : public MaskComponent {
public:
    static void Describe(TypeBuilder<Mask>& type);

    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show);

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine
