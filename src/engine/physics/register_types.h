#pragma once

namespace engine {

/// Registers the colliders and the rigid body.
void RegisterPhysicsTypes();

}  // namespace engine
