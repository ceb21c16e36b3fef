#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/lighting.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// Where the light of a scene without one comes from, as the camera sees it.
constexpr Vec3 kDaylightFrom{-0.36f, 0.8f, -0.48f};
constexpr Color kDaylight{0.45f, 0.45f, 0.4f, 1};

Rect WholeScreen() {
    return Rect::FromMinMax({}, Screen::Size());
}

void SetLight(const Camera& camera, const Lighting& lighting, ViewBlock& view) {
    const DirectionalLight* sun = lighting.sun;
    view.toSun =
        Vec4(sun ? -sun->GetTransform().Forward() : camera.GetTransform().Rotation() * kDaylightFrom, 0);
    view.sunColor = sun ? sun->color * sun->intensity : kDaylight;
    view.skyColor = lighting.atmosphere ? lighting.atmosphere->skyColor : Atmosphere::kDefaultSky;
    view.groundColor = lighting.atmosphere ? lighting.atmosphere->groundColor : Atmosphere::kDefaultGround;
}

void SetFog(const Atmosphere& air, const Ray& eye, Pass& pass) {
    if (air.fogEnd <= air.fogStart) return;
    const Plane start = Plane::Through(eye.PointAt(air.fogStart), eye.direction);
    pass.view.fogPlane = Vec4(start.normal, start.distance) / (air.fogEnd - air.fogStart);
    pass.view.fogColor = air.fogColor;
    pass.features |= Shader::kFogged;
}

/// Confines drawing to `area` of the bound framebuffer, and clears those of its buffers there.
void BeginArea(const Rect& area, GLbitfield buffers, const Color& color = kBlack) {
    const glm::ivec2 low = area.Min(), size = area.Size();
    glViewport(low.x, low.y, size.x, size.y);
    SetScissor(area);
    glDepthMask(GL_TRUE);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers);
}

void BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

Painter::Painter() {
    m_casterMaterial.shader = Shader::Find("Shadow Caster");
}

void Painter::BeginFrame(bool screenWillBeCovered) {
    m_stats = {};
    BindScreen();
    if (!screenWillBeCovered) BeginArea(WholeScreen(), GL_COLOR_BUFFER_BIT);
}

void Painter::PaintCamera(const Camera& camera, const DrawList& list, const Lighting& lighting,
                          bool antiAliasing) {
    Pass pass{{list.WorldToClip()}, camera.PixelRect()};
    SetLight(camera, lighting, pass.view);
    if (lighting.atmosphere) SetFog(*lighting.atmosphere, list.Eye(), pass);
    if (lighting.sun) PaintShadows(camera, list, *lighting.sun, pass);

    const bool clearsColor = camera.clear == CameraClear::Color;
    // Only solid shapes have edges to smooth: sprites and text bring their own.
    const bool multisampled =
        antiAliasing && camera.antiAliasing && clearsColor && !camera.targetTexture && !list.Opaque().empty();
    camera.targetTexture ? camera.targetTexture->BindAsTarget() : BindScreen();
    if (multisampled) m_samples.BeginDrawing();
    BeginArea(pass.area,
              (clearsColor ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
              camera.targetTexture ? camera.backgroundColor : camera.backgroundColor.WithAlpha(1));
    PaintVisible(list, pass);
    if (!list.Opaque().empty() && !std::exchange(m_hasRehearsed, true)) RehearseEffects(pass);
    if (multisampled) m_samples.Resolve(pass.area);
}

void Painter::PaintShadows(const Camera& camera, const DrawList& list, const DirectionalLight& sun,
                           Pass& pass) {
    if (sun.shadows == Shadows::None || list.Opaque().empty()) return;
    const std::optional<Mat4> worldToLight = FitShadowVolume(camera, sun);
    if (!worldToLight) return;
    m_batcher.BatchCasters(list, *worldToLight, m_casterMaterial);
    if (m_batcher.Batches().empty()) return;

    // The back faces are drawn, so that no lit face can shadow itself and the ground costs nothing. The rim
    // stays clear, since everything beyond the map reads it.
    const int side = ShadowMap::SideFor(sun);
    const Vec2 size(static_cast<float>(side));
    m_shadowMap.BeginDrawing(side);
    m_drawer.Draw(
        m_batcher,
        {.view = {*worldToLight}, .area = Rect::FromMinMax(Vec2(1), size - 1.f), .drawsBackFaces = true},
        m_stats);
    m_shadowMap.EndDrawing();

    pass.view.worldToShadow = Compose(Vec3(0.5f), {}, Vec3(0.5f)) * *worldToLight;
    pass.view.shadowTexel = 1.f / size;
    pass.view.shadowStrength = Clamp01(sun.shadowStrength);
    pass.features |= Shader::kShadowed | (sun.shadows == Shadows::Soft ? Shader::kSoftShadows : 0u);
}

void Painter::PaintOverlay(const DrawList& list) {
    BindScreen();
    const bool hasMasks = std::ranges::any_of(list.Blended(), [](const DrawList::Entry& entry) {
        return entry.item.state.stencil.mode != Stencil::Mode::Off;
    });
    BeginArea(WholeScreen(), hasMasks ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0);
    PaintVisible(list, {.view = {list.WorldToClip()}, .area = WholeScreen(), .hasDepth = false});
}

// A driver compiles for a state when it first draws with it, which can take several frames. Effects first
// show in the midst of play, so a triangle without area is drawn as they will be, along with the first solid
// shapes.
void Painter::RehearseEffects(const Pass& pass) {
    const std::array<Vertex, 1> point{};
    const std::array<uint32_t, 3> triangle{};
    DrawList list;
    list.Begin(Mat4(), {});
    list.Add({.state = {Material::DefaultUnlit().get()}, .vertices = point, .indices = triangle});
    m_batcher.BatchVisible(list);
    DrawStats uncounted;
    m_drawer.Draw(m_batcher, pass, uncounted);
    // With that the usual programs are all there. Mesa's compiler holds 10 MB, and comes back if it is
    // needed.
    glReleaseShaderCompiler();
}

void Painter::PaintVisible(const DrawList& list, const Pass& pass) {
    m_batcher.BatchVisible(list);
    m_drawer.Draw(m_batcher, pass, m_stats);
}

}  // namespace engine
