#pragma once

#include "engine/scene/component.h"

namespace engine {
class Camera;
}

/// Widens the view of the camera beside it on a screen taller than the design, once, so that the design's
/// width stays in sight.
class CamAdjust : public engine::Component {
private:
    void WhenStarted() override;
};

/// Fits an orthographic camera to a design width.
class CameraSizeHandler : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraSizeHandler>& type);

    void UpdateCameraSize();
    /// Moves the bottom edge of the view to where a view of the design's height has it.
    void UpdatePosition();

    engine::Ref<engine::Camera> cam;
    float height = 0;  ///< Of the design, in world units.
    float width = 0;
    bool keepBottomPos = true;

private:
    void WhenStarted() override { UpdateCameraSize(); }
};
