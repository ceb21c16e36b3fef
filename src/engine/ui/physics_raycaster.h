#pragma once

#include "engine/scene/layers.h"
#include "engine/ui/raycaster.h"

namespace engine {

/// Lets the pointer hit the nearest collider that the camera on its object sees.
class PhysicsRaycaster final : public Raycaster {
public:
    static void Describe(TypeBuilder<PhysicsRaycaster>& type);

    void Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& results) override;

    LayerMask eventMask = LayerMask::All();
};

}  // namespace engine
