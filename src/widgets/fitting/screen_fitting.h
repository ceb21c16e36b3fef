#pragma once

#include "engine/ui/ui_component.h"

/// When it wakes, gives its rectangle the design's shape, at a size that covers the screen.
class RyUIStrench final : public engine::Component {
private:
    void WhenAwake() override;
};

/// The same for the left or the right half of such a rectangle.
class RyHalfUIStrench final : public engine::UiComponent {
public:
    static void Describe(engine::TypeBuilder<RyHalfUIStrench>& type);

    bool isLeft = false;

private:
    void WhenAwake() override;
};

/// The size of the UI root, as factors of the size that screens are designed for.
class SizeHelper {
public:
    static float WidthFac();
    static float HightFac();
};

/// When it starts, scales its sprite evenly to cover the view of the main camera, which is orthographic.
class FullScreenSpriteRenderer final : public engine::Component {
private:
    void WhenStarted() override;
};

/// Keeps a label in the level turned as the level's camera is.
class CameraFacing final : public engine::Component {
private:
    void AfterFrame() override;
};
