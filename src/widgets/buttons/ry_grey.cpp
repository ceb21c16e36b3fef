/*
 * Shows or clears the grey look by swapping the material of a list of images. The list is gathered
 * once on waking, so images added later are not affected.
 */
#include "widgets/buttons/ry_grey.h"

#include "assets/loading/shader_mgr.h"
#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"

using namespace engine;

namespace {

Shared<Material> MakeGreyMaterial() {
    const std::string name = "UI/Default Grey";
    // `Shader::Find` serves only when there is no registry; a registry that lacks the shader leads
    // straight to the warning.
    const Ref<ShaderMgr> registry = ShaderMgr::Instance();
    if (const Shared<Shader> shader = registry ? registry->FindShader(name) : Shader::Find(name))
        return std::make_shared<Material>(shader);
    Console::Warning("Can't find shader named " + name);
    return nullptr;
}

}  // namespace

void RyGrey::Describe(TypeBuilder<RyGrey>& type) {
    type.Base<Component>()
        .Field("greyMats", &RyGrey::greyMats)
        .Field("_isGrey", &RyGrey::m_isGrey)
        .Method("SetGrey", &RyGrey::SetGrey);
}

void RyGrey::WhenAwake() {
    m_images = Owner().GetComponentsInChildren<Image>();
    if (!greyMats) greyMats = MakeGreyMaterial();
    // Applies the state that was loaded or set before waking, when the image list was still empty.
    SetGrey(m_isGrey);
}

void RyGrey::SetGrey(bool value) {
    m_isGrey = value;
    if (!greyMats) return;
    for (const Ref<Image>& image : m_images) {
        if (image) image->SetMaterial(value ? greyMats : nullptr);
    }
}
