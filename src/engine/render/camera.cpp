/*
 * Defines a camera's lens and converts points between world, viewport and screen. The screen
 * conversions build on the viewport ones, and those on `ViewSizeAt`, so perspective and
 * orthographic views differ only there and in `Projection`. While enabled, a camera is listed in
 * the `RenderSystem`, where `Main` looks for it.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

void CheckLens(const Camera& camera) {
    if (camera.farClip <= camera.nearClip) throw ArgumentError("farClip must lie beyond nearClip");
    // An orthographic view does not narrow towards the eye, so its near plane may lie at 0 or
    // behind the camera.
    if (camera.orthographic) return;
    if (camera.nearClip <= 0) throw ArgumentError("nearClip must be above 0");
    if (camera.fieldOfView <= 0 || camera.fieldOfView >= 180)
        throw ArgumentError("fieldOfView must lie between 0 and 180");
}

}  // namespace

void Describe(EnumBuilder<CameraClear>& type) {
    type.Member("Color", CameraClear::Color).Member("Depth", CameraClear::Depth);
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Base<Component>()
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("viewport", &Camera::viewport)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("clear", &Camera::clear)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("antiAliasing", &Camera::antiAliasing)
        .Check(CheckLens);
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : RenderSystem::Instance().Cameras()) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

// The list holds plain pointers, so `WhenDisabled` must take the camera out before it is
// destroyed.
void Camera::WhenEnabled() {
    RenderSystem::Instance().m_cameras.push_back(this);
}

void Camera::WhenDisabled() {
    std::erase(RenderSystem::Instance().m_cameras, this);
}

Vec2 Camera::TargetSize() const {
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

Rect Camera::PixelRect() const {
    const Rect shown = viewport.Intersection({0, 0, 1, 1});
    // Rounding the edges, not the size, makes neighbouring viewports meet without a gap. Split at
    // 0.3, a target 1001 pixels wide gives 0 to 300 and 300 to 1001.
    return Rect::FromMinMax(glm::round(shown.Min() * TargetSize()), glm::round(shown.Max() * TargetSize()));
}

float Camera::Aspect() const {
    // At least one pixel each way, so that an empty viewport does not divide by zero.
    const Vec2 size = glm::max(PixelRect().Size(), 1.f);
    return size.x / size.y;
}

// With a field of view of 60, the height at distance 10 is 2 * 10 * tan(30°), about 11.5. An
// orthographic size of 5 gives 10 at any distance.
Vec2 Camera::ViewSizeAt(float distance) const {
    const float height =
        2 * (orthographic ? orthographicSize : distance * std::tan(fieldOfView / 2 * kDegToRad));
    return {height * Aspect(), height};
}

// Undoes the object's turn and position: the offset is turned too, because the matrix rotates a
// point before it moves it.
Mat4 Camera::WorldToView() const {
    const Quat turn = Inverse(GetTransform().Rotation());
    return Compose(turn * -GetTransform().Position(), turn, Vec3(1));
}

Mat4 Camera::Projection() const {
    // The frustum is given by its extent on the near plane, hence the size at `nearClip`. Both
    // matrices look along +Z and map depth to -1..1.
    const Vec2 half = ViewSizeAt(nearClip) / 2.f;
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& point) const {
    const Vec3 seen = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    const Vec2 size = ViewSizeAt(seen.z);
    // In perspective the size is 0 level with the eye, where no position exists, and the zero
    // vector is returned. Behind the eye the size is negative and the result mirrored, so callers
    // should check that z is positive.
    return size.y == 0 ? Vec3() : Vec3(Vec2(seen) / size + 0.5f, seen.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& point) const {
    const Vec3 seen((Vec2(point) - 0.5f) * ViewSizeAt(point.z), point.z);
    return GetTransform().Position() + GetTransform().TransformDirection(seen);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& point) const {
    const Vec3 inViewport = WorldToViewportPoint(point);
    const Rect area = PixelRect();
    return {area.Min() + Vec2(inViewport) * area.Size(), inViewport.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& point) const {
    const Rect area = PixelRect();
    return ViewportToWorldPoint({(Vec2(point) - area.Min()) / glm::max(area.Size(), 1.f), point.z});
}

// Joining the points under one pixel on the near and far planes serves both kinds of lens:
// perspective rays spread out, orthographic ones run parallel.
Ray Camera::ScreenPointToRay(const Vec2& point) const {
    const Vec3 origin = ScreenToWorldPoint({point, nearClip});
    return {origin, Normalized(ScreenToWorldPoint({point, farClip}) - origin)};
}

}  // namespace engine
