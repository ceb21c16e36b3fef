#pragma once

namespace engine {

/// Registers the cameras, lights and renderers, the formats of models, sprites, materials and shaders, and
/// the built-in meshes, materials and sprites.
void RegisterRenderTypes();

}  // namespace engine
