/*
 * Gives scripts the drawing side of the engine, split into shared resources and scene components.
 * Textures, sprites, shaders and materials are registered with Resource as their base, while
 * Renderer and Camera go through BindComponent. A material leads to its shader and a renderer to
 * its material, so scripts can follow that chain.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

using namespace engine;

void BindRender(ScriptApi& api) {
    api.Class<Texture, Resource>("Texture")
        .Property("width", &Texture::Width)
        .Property("height", &Texture::Height);
    api.Class<Sprite, Resource>("Sprite")
        .Property("texture", &Sprite::texture)
        .Property("rect", &Sprite::rect);
    // No members are bound, yet the type is registered because the `shader` entry of Material
    // exposes it.
    api.Class<Shader, Resource>("Shader");
    api.Class<Material, Resource>("Material").Field("shader", &Material::shader);
    BindComponent<Renderer>(api, "Renderer")
        .Field("material", &Renderer::material)
        .Field("tint", &Renderer::tint)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Property("isVisible", &Renderer::IsVisible);
    // Entries after Statics() belong to the type, not to an instance, so `main` has to stay last.
    BindComponent<Camera>(api, "Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Property("aspect", &Camera::Aspect)
        .Method("WorldToScreenPoint(point)", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint(point)", &Camera::ScreenToWorldPoint)
        .Method("WorldToViewportPoint(point)", &Camera::WorldToViewportPoint)
        .Statics()
        .Property("main", &Camera::Main);
}
