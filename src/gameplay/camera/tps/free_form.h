#pragma once

#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/scene/component.h"

namespace Tps {

class CameraController;

/// When the mouse orbits the camera.
enum class CameraMode {
    Always,
    Input,  ///< While one of the chosen buttons or keys is held.
};
void Describe(engine::EnumBuilder<CameraMode>& type);

/// Orbits the camera round its controller's target with the mouse or the pad's right stick, and zooms it with
/// the wheel.
class FreeForm final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FreeForm>& type);

    /// Whether the player turned the camera when its input was last read.
    bool IsOrbiting() const { return m_input != engine::Vec2(); }

    bool cameraEnabled = true;
    CameraMode cameraMode = CameraMode::Input;
    std::vector<int> mouseInput{0, 1};
    std::vector<engine::Key> keyboardInput;
    bool controllerEnabled = false;
    bool controllerInvertY = true;
    bool mouseInvertY = false;
    bool lockMouseCursor = true;
    float minDistance = 1;
    float maxDistance = 5;
    engine::Vec2 mouseSensitivity{1.5f, 1};
    engine::Vec2 controllerSensitivity{1, 0.7f};
    // Of the angle between the camera's forward direction and straight up.
    float yAngleLimitMin = 0;
    float yAngleLimitMax = 180;
    bool smoothing = false;
    float smoothSpeed = 3;
    bool forceCharacterDirection = false;  ///< The target turns with the camera.

private:
    void WhenStarted() override;
    void AfterFrame() override;

    void ChoosePadAxes();
    engine::Vec2 ReadMouse() const;
    engine::Vec2 ReadPad() const;
    void Zoom() const;
    void Orbit(const engine::Vec3& axis, float degrees) const;
    float LimitPitch(float step) const;
    bool LooksUpFromGround() const;
    void Pitch(float step) const;

    engine::Ref<CameraController> m_cameraController;
    std::string_view m_rightAxisXName;
    std::string_view m_rightAxisYName;
    engine::Vec2 m_input;  ///< This frame's yaw and pitch.
    engine::Vec2 m_smooth;
};

}  // namespace Tps
