#pragma once

#include "engine/ui/ui_component.h"

namespace Zol {

/// When it wakes, anchors its rectangle to the part of the screen that no notch or system bar covers.
class SafeArea : public engine::UiComponent {
private:
    void WhenAwake() override;
};

}  // namespace Zol
