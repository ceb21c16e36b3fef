/*
 * Sizes a camera's view to the screen's proportions when its component starts. Both components
 * take a design width, work out how high the screen is at that width, and derive the view from it.
 * One multiplies the size that the camera already has; the other overwrites it and may then shift
 * its own object.
 */
#include "gameplay/camera/camera_fit.h"

#include "engine/core/reflection.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/core/game_app.h"

using namespace engine;

namespace {

/// The screen's height once its width is scaled to `width`.
float ScreenHeightAt(float width) {
    return width / static_cast<float>(Screen::Width()) * static_cast<float>(Screen::Height());
}

}  // namespace

void CamAdjust::WhenStarted() {
    const auto app = Zol::GameApp::Instance();
    if (!app) return;
    const float height = ScreenHeightAt(app->SCREEN_WIDTH);
    if (height <= app->SCREEN_HEIGHT) return;

    // A design height of 1920 and a fitted height of 2400 give 1.25, so an orthographic size of 5
    // becomes 6.25.
    const float factor = std::nearbyint(height) / app->SCREEN_HEIGHT;
    Camera& camera = *GetComponent<Camera>();
    (camera.orthographic ? camera.orthographicSize : camera.fieldOfView) *= factor;
}

void CameraSizeHandler::Describe(TypeBuilder<CameraSizeHandler>& type) {
    type.Base<Component>()
        .Field("cam", &CameraSizeHandler::cam)
        .Field("height", &CameraSizeHandler::height)
        .Field("width", &CameraSizeHandler::width)
        .Field("keepBottomPos", &CameraSizeHandler::keepBottomPos);
}

void CameraSizeHandler::UpdateCameraSize() {
    cam->orthographicSize = ScreenHeightAt(width) / 2;
    UpdatePosition();
}

void CameraSizeHandler::UpdatePosition() {
    if (!keepBottomPos) return;
    // The orthographic size is half the view's height. With a height of 10 and a fitted size of 6
    // the object rises by 1, and the bottom edge stays 5 below the old position. The shift is
    // relative, so repeated calls add up.
    GetTransform().SetPosition(GetTransform().Position() - kUp * (height / 2 - cam->orthographicSize));
}
