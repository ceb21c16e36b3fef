#pragma once

#include "engine/core/resource.h"

namespace engine {

class Sprite;

/// White, fading out from its middle.
const Shared<Sprite>& DotSprite();

/// Offers the plain meshes, materials and sprites that content may name as "builtin:...".
void RegisterBuiltinArt();

}  // namespace engine
