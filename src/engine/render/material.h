#pragma once

#include "engine/core/color.h"
#include "engine/core/resource.h"
#include "engine/core/type_builder.h"

namespace engine {

class Shader;
class Texture;

enum class Blend {
    Opaque,    ///< Hides what is behind it, and may cast shadows.
    Alpha,     ///< Drawn after everything opaque, by sorting order and from far to near.
    Additive,  ///< The same, but only brightens.
};
void Describe(EnumBuilder<Blend>& type);

/// How a surface is drawn. A copy is independent of its original.
class Material : public Resource {
public:
    static void Describe(TypeBuilder<Material>& type);

    /// Opaque, on the shader "Lit".
    Material();
    /// Blended and two-sided, as sprites, effects and the UI are.
    explicit Material(Shared<Shader> withShader);

    /// Reads a ".material.json" file.
    static Shared<Resource> Read(const ResourceSource& source);

    /// What meshes without a material are drawn with: their own colours, lit.
    static const Shared<Material>& DefaultLit();
    /// The same for sprites, lines and particles: unlit and blended.
    static const Shared<Material>& DefaultUnlit();
    /// The same for the UI, on the shader "UI/Default".
    static const Shared<Material>& DefaultUi();

    Shared<Shader> shader;
    Shared<Texture> texture;  ///< None is plain white.
    Color color;
    Color emission = kBlack;  ///< Added after lighting.
    float saturation = 1;     ///< 0 turns the colours of a lit surface grey.
    Blend blend = Blend::Opaque;
    bool twoSided = false;
    bool depthTest = true;  ///< False draws a blended surface over whatever stands before it.
};

}  // namespace engine
