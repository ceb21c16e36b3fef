/*
 * Describes materials for reflection, reads them from versioned JSON and provides three shared
 * default materials. While a file is read, its references go through a resolver that tries shader
 * names before paths.
 */
#include "engine/render/material.h"

#include "engine/core/json_mapper.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kVersion = 1;

/// Lets a file name a shader as well as give its path.
class ShaderNameResolver : public ResourceResolver {
public:
    // Keeps only a reference, so the resolver passed in must outlive this one; `Read` uses it for
    // a single call.
    explicit ShaderNameResolver(ResourceResolver& files) : m_files(files) {}

private:
    Shared<Resource> FindFile(std::string_view path) override {
        // Names come first, so a shader whose name equals a path wins over the file. Only when no
        // shader is found does the original resolver get the path.
        if (Shared<Shader> shader = Shader::Find(path)) return shader;
        return m_files.Find(path);
    }

    ResourceResolver& m_files;
};

}  // namespace

void Describe(EnumBuilder<Blend>& type) {
    type.Member("Opaque", Blend::Opaque).Member("Alpha", Blend::Alpha).Member("Additive", Blend::Additive);
}

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("shader", &Material::shader)
        .Field("texture", &Material::texture)
        .Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("saturation", &Material::saturation)
        .Field("blend", &Material::blend)
        .Field("twoSided", &Material::twoSided)
        .Field("depthTest", &Material::depthTest);
}

Material::Material() : shader(Shader::Find("Lit")) {}

// A material made from a given shader starts alpha blended and two-sided. A caller that wants it
// opaque has to set `blend` afterwards.
Material::Material(Shared<Shader> withShader)
    : shader(std::move(withShader)), blend(Blend::Alpha), twoSided(true) {}

Shared<Resource> Material::Read(const ResourceSource& source) {
    ShaderNameResolver resolver(source.resolver);
    // Starts as a plain material with the "Lit" shader, over which the JSON is then read.
    auto material = std::make_shared<Material>();
    // The path and bytes are passed on unchanged; only the resolver is exchanged for the one that
    // knows shader names.
    ReadVersionedJson({source.path, source.bytes, resolver}, kVersion, *material);
    return material;
}

const Shared<Material>& Material::DefaultLit() {
    // Made at the first call and shared by all callers, so changing a field here changes
    // everything drawn with it. Code that needs its own settings should make its own material.
    static const auto material = std::make_shared<Material>();
    return material;
}

const Shared<Material>& Material::DefaultUnlit() {
    // Going through the shader constructor makes this default alpha blended and two-sided, as it
    // does the one for UI.
    static const auto material = std::make_shared<Material>(Shader::Find("Unlit"));
    return material;
}

const Shared<Material>& Material::DefaultUi() {
    static const auto material = std::make_shared<Material>(Shader::Find("UI/Default"));
    return material;
}

}  // namespace engine
