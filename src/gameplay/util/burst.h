#pragma once

#include "engine/render/fracture.h"

/// Sends fragments of the object's meshes flying. The object itself stays as it is.
inline void Burst(const engine::SceneObject& object, engine::Shared<engine::Material> material, int count) {
    engine::Fracture& fracture = engine::Fracture::Instance();
    fracture.fragmentMaterial = std::move(material);
    fracture.targetFragmentCount = count;
    fracture.Burst(object);
}
