#pragma once

#include <vector>

#include "engine/ui/pointer_event.h"

namespace engine {

/// Finds what lies under a pointer, for the event system, while it is enabled.
class Raycaster : public Component {
public:
    /// Appends its hits, the topmost first.
    virtual void Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& results) = 0;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

/// Lets the pointer hit the graphics that the canvas on its object draws.
class GraphicRaycaster final : public Raycaster {
public:
    void Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& results) override;
};

}  // namespace engine
