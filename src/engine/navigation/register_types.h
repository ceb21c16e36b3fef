#pragma once

namespace engine {

/// Registers the surface, the agent and the obstacle.
void RegisterNavigationTypes();

}  // namespace engine
