/*
 * Describes the light components for reflection and enters them in the render system's lists. Each
 * component appends itself when enabled and takes itself out when disabled, so the lists hold
 * plain pointers in the order of enabling.
 */
#include "engine/render/lighting.h"

#include "engine/core/reflection.h"
#include "engine/render/render_system.h"

namespace engine {

void Describe(EnumBuilder<Shadows>& type) {
    type.Member("None", Shadows::None).Member("Hard", Shadows::Hard).Member("Soft", Shadows::Soft);
}

// A new field needs a line here before code that works from the type's description can see it.
void DirectionalLight::Describe(TypeBuilder<DirectionalLight>& type) {
    type.Base<Component>()
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("shadows", &DirectionalLight::shadows)
        .Field("shadowStrength", &DirectionalLight::shadowStrength)
        .Field("shadowResolution", &DirectionalLight::shadowResolution)
        .Field("shadowDistance", &DirectionalLight::shadowDistance)
        .Field("shadowFloor", &DirectionalLight::shadowFloor)
        .Field("shadowCeiling", &DirectionalLight::shadowCeiling);
}

void DirectionalLight::WhenEnabled() {
    // Appending keeps the light enabled most recently at the end. Disabling and enabling a light
    // again moves it there.
    RenderSystem::Instance().m_lights.push_back(this);
}

void DirectionalLight::WhenDisabled() {
    // The list does not own its lights, so an entry left behind could outlive its component.
    std::erase(RenderSystem::Instance().m_lights, this);
}

void Atmosphere::Describe(TypeBuilder<Atmosphere>& type) {
    type.Base<Component>()
        .Field("skyColor", &Atmosphere::skyColor)
        .Field("groundColor", &Atmosphere::groundColor)
        .Field("fogColor", &Atmosphere::fogColor)
        .Field("fogStart", &Atmosphere::fogStart)
        .Field("fogEnd", &Atmosphere::fogEnd);
}

void Atmosphere::WhenEnabled() {
    RenderSystem::Instance().m_atmospheres.push_back(this);
}

void Atmosphere::WhenDisabled() {
    // Erasing keeps the order of the rest: if A was enabled before B, disabling B leaves A last
    // again.
    std::erase(RenderSystem::Instance().m_atmospheres, this);
}

}  // namespace engine
