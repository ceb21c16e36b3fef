/*
 * Makes the render layer's components and file formats known to the engine: components by their
 * type, and formats by a file suffix paired with the function that reads it. A new renderer or
 * format of this layer belongs in these lists.
 */
#include "engine/render/register_types.h"

#include "engine/render/builtin_art.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model/model_reader.h"
#include "engine/render/model/palette.h"
#include "engine/render/particle_effect.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component_type.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterComponents<Camera, DirectionalLight, Atmosphere, MeshFilter, MeshRenderer, ModelRenderer,
                       SkinnedMeshRenderer, SpriteRenderer, LineRenderer, TrailRenderer, ParticleEffect>();

    // SVG stands apart from the other sprite formats because it also brings a baking function.
    RegisterResourceFormat({".svg", Sprite::Read, Sprite::BakeSvg});
    for (const char* suffix : {".png", ".sprite.json"}) RegisterResourceFormat({suffix, Sprite::Read});
    RegisterResourceFormat({".material.json", Material::Read});
    RegisterResourceFormat({".glsl", Shader::Read});
    RegisterResourceFormat({".model.json", model::ReadModel});
    RegisterResourceFormat({".palette.json", model::Palette::Read});
    RegisterBuiltinArt();
}

}  // namespace engine
