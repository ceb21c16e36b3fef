/*
 * Lists the component types of the physics in one call, so that the program's start names none of
 * them.
 */
#include "engine/physics/register_types.h"

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component_type.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterComponents<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, RigidBody>();
}

}  // namespace engine
