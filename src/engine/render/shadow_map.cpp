#include "engine/render/shadow_map.h"

#include <array>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/lighting.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

/// How far towards the light things still cast their shadow into the view.
constexpr float kCasterReach = 40;
/// The volume grows in steps, this many to a doubling, so that a slow zoom does not move its texels each
/// frame.
constexpr float kSizeSteps = 8;
/// The share of the volume left free around the view, for the rim and the filter.
constexpr float kMargin = 0.02f;

/// The box, in the light's axes, around the part of the view that lies between the light's floor and ceiling.
std::optional<Bounds> ReceiverBounds(const Camera& camera, const DirectionalLight& light,
                                     const Quat& toLight) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const float distance = i & 4 ? std::min(camera.farClip, light.shadowDistance) : camera.nearClip;
        corners[i] = camera.ViewportToWorldPoint({i & 1, i >> 1 & 1, distance});
    }

    std::optional<Bounds> bounds;
    const auto addEdge = [&](const Vec3& a, const Vec3& b) {
        if (std::max(a.y, b.y) < light.shadowFloor || std::min(a.y, b.y) > light.shadowCeiling) return;
        for (const float height : {light.shadowFloor, light.shadowCeiling}) {
            const Vec3 point = toLight * Lerp(a, b, InverseLerp(a.y, b.y, height));
            if (!bounds) bounds = {point, point};
            bounds->Encapsulate(point);
        }
    };
    // Each edge comes up from both its ends, which for a level one gives the two of them.
    for (int i = 0; i < 8; ++i) {
        for (const int axis : {1, 2, 4}) addEdge(corners[i], corners[i ^ axis]);
    }
    return bounds;
}

float StepUp(float size) {
    return std::exp2(std::ceil(std::log2(std::max(size, 0.01f) * (1 + kMargin)) * kSizeSteps) / kSizeSteps);
}

}  // namespace

std::optional<Mat4> FitShadowVolume(const Camera& camera, const DirectionalLight& light) {
    // With its rows along the view, the map wastes least on what the camera does not see.
    const Vec3 shine = light.GetTransform().Forward();
    const Quat toLight = Inverse(LookRotation(shine, glm::cross(shine, camera.GetTransform().Right())));
    const std::optional<Bounds> box = ReceiverBounds(camera, light, toLight);
    if (!box) return std::nullopt;

    const Vec2 size(StepUp(box->Size().x), StepUp(box->Size().y));
    const Vec2 texel = size / static_cast<float>(ShadowMap::SideFor(light));
    const Vec2 low = glm::round((Vec2(box->Center()) - size / 2.f) / texel) * texel;
    return glm::orthoLH_NO(low.x, low.x + size.x, low.y, low.y + size.y, box->min.z - kCasterReach,
                           box->max.z + 1) *
           Compose({}, toLight, Vec3(1));
}

int ShadowMap::SideFor(const DirectionalLight& light) {
    return std::clamp(light.shadowResolution, 128, 2048);
}

void ShadowMap::BeginDrawing(int side) {
    m_framebuffer.Ensure();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.Id());
    if (m_side != side) m_texture.Release();
    m_side = side;
    if (m_texture.Ensure()) {
        glBindTexture(GL_TEXTURE_2D, m_texture.Id());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, side, side);
        SetSampling(GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture.Id(), 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glViewport(0, 0, side, side);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::EndDrawing() const {
    glActiveTexture(GL_TEXTURE0 + Shader::kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, m_texture.Id());
    glActiveTexture(GL_TEXTURE0 + Shader::kTextureUnit);
}

}  // namespace engine
