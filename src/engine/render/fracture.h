#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/core/resource.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

class Material;
class Mesh;
struct Fragment;

/// Bursts objects into closed fragments of their meshes, which fly apart, bounce on the ground and shrink
/// away. They are only for show: nothing collides with them.
class Fracture : public System {
public:
    /// That of the current world.
    static Fracture& Instance() { return World::Current().Get<Fracture>(); }

    /// Bursts the meshes of the object and of what is switched on below it, and leaves the object as it is.
    /// Answers the object that holds the fragments until they are gone; none if there is no mesh.
    Ref<SceneObject> Burst(const SceneObject& object);

    Shared<Material> fragmentMaterial;  ///< None keeps the object's own.
    int targetFragmentCount = 20;
    float groundHeight = 0;

private:
    /// A mesh is cut once, however often it bursts.
    struct Cut {
        std::weak_ptr<Mesh> mesh;
        uint32_t revision = 0;
        int count = 0;
        Shared<const std::vector<Fragment>> fragments;
    };

    void Run(Phase phase) override;
    const std::vector<Fragment>& FragmentsOf(const Shared<Mesh>& mesh, int count);

    std::vector<Cut> m_cuts;
    Random m_random;
};

}  // namespace engine
