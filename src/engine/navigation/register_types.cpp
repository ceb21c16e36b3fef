/*
 * Passes the navigation components to the scene's registration in one call, so callers need none
 * of their headers.
 */
#include "engine/navigation/register_types.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/component_type.h"

namespace engine {

void RegisterNavigationTypes() {
    RegisterComponents<NavSurface, NavAgent, NavObstacle>();
}

}  // namespace engine
