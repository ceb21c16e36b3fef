/*
 * Fits interface rectangles, sprites and objects to the screen and the camera. CoveringSize
 * enlarges the design size to the screen's shape for the two stretching components, which apply it
 * once as they awake. SizeHelper compares the interface root with the design size, the sprite is
 * scaled once at its start, and CameraFacing follows the level camera continuously.
 */
#include "widgets/fitting/screen_fitting.h"

#include "engine/core/reflection.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/game_app.h"
#include "framework/core/ui_root_2d.h"
#include "gameplay/camera/level_camera.h"

using namespace engine;

namespace {

/// The smallest size of the design's shape that covers a canvas of the screen's shape, in whole units.
Vec2 CoveringSize() {
    const Vec2 design = Zol::GameApp::DesignSize();
    const float designAspect = design.x / design.y;
    const float screenAspect = Screen::Size().x / Screen::Size().y;
    if (designAspect < screenAspect) {
        // For a design of 1920 x 1080 and a screen aspect of 2, the width is 2 * 1080 = 2160 and
        // the height 1080 * 2160 / 1920 = 1215.
        const float width = std::floor(screenAspect * design.y);
        return {width, std::trunc(design.y * width / design.x)};
    }
    if (designAspect > screenAspect) {
        // The same design on a screen aspect of 1.5 gets a height of 1920 / 1.5 = 1280 and a width
        // of 2275, cut down from 2275.6.
        const float height = std::floor(design.x / screenAspect);
        return {std::trunc(design.x * height / design.y), height};
    }
    return design;
}

Vec2 RootSizeFactors() {
    return Zol::UIRoot2d::Instance()->GetComponent<RectTransform>()->Size() / Zol::GameApp::DesignSize();
}

}  // namespace

void RyUIStrench::WhenAwake() {
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) rect->SetSizeDelta(CoveringSize());
}

void RyHalfUIStrench::Describe(TypeBuilder<RyHalfUIStrench>& type) {
    type.Base<Component>().Field("isLeft", &RyHalfUIStrench::isLeft);
}

void RyHalfUIStrench::WhenAwake() {
    const Vec2 half = CoveringSize() * Vec2(0.5f, 1);
    GetRectTransform().SetSizeDelta(half);
    // A full width of 2160 gives halves of 1080 centred at -540 and 540, which meet at x = 0 if
    // their pivots are in the middle.
    GetTransform().SetLocalPosition({(isLeft ? -half.x : half.x) / 2, 0, 0});
}

float SizeHelper::WidthFac() {
    return RootSizeFactors().x;
}

float SizeHelper::HightFac() {
    return RootSizeFactors().y;
}

void FullScreenSpriteRenderer::WhenStarted() {
    const Camera& camera = *Camera::Main();
    // The orthographic size is half the height of the view: 5 at an aspect of 2 shows 20 x 10
    // units.
    const Vec2 view = Vec2(camera.Aspect(), 1) * (2 * camera.orthographicSize);
    const Vec2 scale(GetTransform().LocalScale());
    const Vec2 size = GetComponent<SpriteRenderer>()->Size() * scale;
    if (size.x == 0 || size.y == 0) return;
    // The larger factor covers the view and lets the other side overhang. A 4 x 4 sprite in a view
    // of 20 x 10 has factors 5 and 2.5, and becomes 20 x 20.
    GetTransform().SetLocalScale({scale * std::max(view.x / size.x, view.y / size.y), 0});
}

void CameraFacing::AfterFrame() {
    const Ref<LevelCamera> level = LevelCamera::Instance();
    // Copying the rotation keeps the object parallel to the camera's image plane, rather than
    // aimed at the camera's position. Without a level camera it keeps its last rotation.
    if (level && level->Camera()) GetTransform().SetRotation(level->Camera()->GetTransform().Rotation());
}
