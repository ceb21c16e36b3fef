/*
 * Keeps one material per texture, copied from a shared original when the texture is first asked
 * for, with separate maps for text and sprites.
 */
#include "widgets/richtext/materials.h"

#include <unordered_map>

#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace QEL {

using namespace engine;

namespace {

/// Each material keeps its key alive.
using Materials = std::unordered_map<const Texture*, Shared<Material>>;

// The reference returned stays valid as the map grows, because unordered_map does not move its
// elements. A null texture gets an entry of its own.
const Shared<Material>& CopyFor(Materials& copies, const Material& original, const Shared<Texture>& texture) {
    Shared<Material>& copy = copies[texture.get()];
    if (!copy) {
        copy = std::make_shared<Material>(original);
        copy->texture = texture;
    }
    return copy;
}

}  // namespace

const Shared<Material>& FontMaterial::Get(Font& font) {
    static const Material original(Shader::Find("UI/Unlit/Text Detail"));
    static Materials copies;
    return CopyFor(copies, original, font.GetTexture());
}

const Shared<Material>& SpriteMaterial::Get(const Shared<Texture>& texture) {
    static Materials copies;
    return CopyFor(copies, *Material::DefaultUi(), texture);
}

}  // namespace QEL
