/*
 * Sends a ray through the screen point from the camera on the same object and appends at most one
 * hit, no farther than the far clip distance.
 */
#include "engine/ui/physics_raycaster.h"

#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace engine {

void PhysicsRaycaster::Describe(TypeBuilder<PhysicsRaycaster>& type) {
    type.Base<Component>().Field("eventMask", &PhysicsRaycaster::eventMask);
}

void PhysicsRaycaster::Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& results) {
    Camera* camera = FindEnabled<Camera>(Owner());
    if (!camera || !camera->PixelRect().Contains(screenPoint)) return;
    // A layer must be in both masks, so what the camera culls cannot be hit, whatever `eventMask`
    // holds.
    const LayerMask layers{eventMask.bits & camera->cullingMask.bits};
    if (const auto hit = Physics::Raycast(camera->ScreenPointToRay(screenPoint), camera->farClip, layers))
        results.push_back({hit->collider->Owner(), camera, hit->point, 0, hit->distance});
}

}  // namespace engine
