/*
 * Keeps the event system's list of raycasters in step with which of them are enabled, and passes a
 * graphic raycast on to the content of the object's canvas.
 */
#include "engine/ui/raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_content.h"
#include "engine/ui/event_system.h"

namespace engine {

void Raycaster::WhenEnabled() {
    EventSystem::Current().m_raycasters.push_back(this);
}

void Raycaster::WhenDisabled() {
    std::erase(EventSystem::Current().m_raycasters, this);
}

void GraphicRaycaster::Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& results) {
    if (const Canvas* canvas = FindEnabled<Canvas>(Owner())) canvas->Content().Raycast(screenPoint, results);
}

}  // namespace engine
