#pragma once

// Materials that are made on first use and kept for the whole run. Main thread only.

#include "engine/core/resource.h"

namespace engine {
class Font;
class Material;
class Texture;
}  // namespace engine

namespace QEL {

struct FontMaterial {
    /// The text shader with the font's texture.
    static const engine::Shared<engine::Material>& Get(engine::Font& font);
};

struct SpriteMaterial {
    /// The UI's default material with that texture.
    static const engine::Shared<engine::Material>& Get(const engine::Shared<engine::Texture>& texture);
};

}  // namespace QEL
