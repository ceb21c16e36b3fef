#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class RenderTexture;

enum class CameraClear {
    Color,  ///< Starts from the background colour.
    Depth,  ///< Draws over what earlier cameras drew.
};
void Describe(EnumBuilder<CameraClear>& type);

/// Draws what lies along its object's +Z. Screen points are pixels of the target from its bottom left; their
/// z is the distance ahead of the camera. The object's scale plays no part.
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The first enabled camera whose object has the tag "MainCamera".
    static Ref<Camera> Main();

    /// Of the target texture, or else of the screen.
    Vec2 TargetSize() const;
    /// The viewport in pixels, cut to the target.
    Rect PixelRect() const;
    /// Width over height.
    float Aspect() const;

    Mat4 WorldToView() const;
    Mat4 Projection() const;
    Mat4 WorldToClip() const { return Projection() * WorldToView(); }

    Vec3 WorldToScreenPoint(const Vec3& point) const;
    Vec3 ScreenToWorldPoint(const Vec3& point) const;
    /// Viewport points run from (0, 0) at the bottom left to (1, 1).
    Vec3 WorldToViewportPoint(const Vec3& point) const;
    Vec3 ViewportToWorldPoint(const Vec3& point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(const Vec2& point) const;
    /// The width and height of what is seen at that distance ahead.
    Vec2 ViewSizeAt(float distance) const;

    bool orthographic = false;
    float fieldOfView = 60;      ///< From the bottom edge to the top.
    float orthographicSize = 5;  ///< Half the height.
    float nearClip = 0.3f;
    float farClip = 1000;
    Rect viewport{0, 0, 1, 1};  ///< As fractions of the target.
    LayerMask cullingMask = LayerMask::All();
    float depth = 0;  ///< Cameras draw by rising depth, those with a target texture first.
    CameraClear clear = CameraClear::Color;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool antiAliasing = true;             ///< Only on the screen, and with `CameraClear::Color`.
    Shared<RenderTexture> targetTexture;  ///< None is the screen.

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace engine
