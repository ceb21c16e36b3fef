/*
 * Reads the player's input once per frame and turns it into camera movement round the target. The
 * mouse is asked first and the pad only if the mouse gave nothing; the result is optionally
 * smoothed, then applied as yaw and after that as limited pitch. The wheel changes the desired
 * distance on the shared controller and doesn't move the camera here. The raw input stays in
 * `m_input`, where `IsOrbiting` lets other components see whether the player is steering.
 */
#include "gameplay/camera/tps/free_form.h"

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "gameplay/camera/tps/camera_controller.h"

using namespace engine;

namespace Tps {
namespace {

void CaptureCursor(bool captured) {
    Input::SetCursorVisible(!captured);
    Input::SetCursorLocked(captured);
}

Vec2 ReadAxes(std::string_view x, std::string_view y, const Vec2& sensitivity, bool invertY) {
    return Vec2(Input::Axis(x), invertY ? -Input::Axis(y) : Input::Axis(y)) * sensitivity;
}

}  // namespace

void Describe(EnumBuilder<CameraMode>& type) {
    type.Member("Always", CameraMode::Always).Member("Input", CameraMode::Input);
}

void FreeForm::Describe(TypeBuilder<FreeForm>& type) {
    type.Base<Component>()
        .Field("cameraEnabled", &FreeForm::cameraEnabled)
        .Field("cameraMode", &FreeForm::cameraMode)
        .Field("mouseInput", &FreeForm::mouseInput)
        .Field("keyboardInput", &FreeForm::keyboardInput)
        .Field("controllerEnabled", &FreeForm::controllerEnabled)
        .Field("controllerInvertY", &FreeForm::controllerInvertY)
        .Field("mouseInvertY", &FreeForm::mouseInvertY)
        .Field("lockMouseCursor", &FreeForm::lockMouseCursor)
        .Field("minDistance", &FreeForm::minDistance)
        .Field("maxDistance", &FreeForm::maxDistance)
        .Field("mouseSensitivity", &FreeForm::mouseSensitivity)
        .Field("controllerSensitivity", &FreeForm::controllerSensitivity)
        .Field("yAngleLimitMin", &FreeForm::yAngleLimitMin)
        .Field("yAngleLimitMax", &FreeForm::yAngleLimitMax)
        .Field("smoothing", &FreeForm::smoothing)
        .Field("smoothSpeed", &FreeForm::smoothSpeed)
        .Field("forceCharacterDirection", &FreeForm::forceCharacterDirection);
}

void FreeForm::WhenStarted() {
    m_cameraController = GetComponent<CameraController>();
    ChoosePadAxes();
}

void FreeForm::ChoosePadAxes() {
    const std::string_view platform = Application::PlatformName();
    const bool desktop = platform.starts_with("Windows") || platform.starts_with("Linux");
    m_rightAxisXName = desktop ? "Right_4" : "Right_3";
    m_rightAxisYName = desktop ? "Right_5" : "Right_4";
    try {
        // A trial reading: an axis name that isn't configured throws here, once at the start, and
        // switches the pad off instead of failing in later frames.
        ReadPad();
    } catch (const ArgumentError&) {
        Console::Warning("Controller Error - Right axis not set in InputManager. Controller is disabled!");
        controllerEnabled = false;
    }
}

void FreeForm::AfterFrame() {
    if (!m_cameraController || !m_cameraController->target || !cameraEnabled) return;
    m_input = ReadMouse();
    // `IsOrbiting` looks at the mouse input stored one line above, so a mouse that moves the
    // camera takes precedence over the pad.
    if (controllerEnabled && !IsOrbiting()) m_input = ReadPad();
    Zoom();
    // With a `smoothSpeed` of 3 and a frame of 0.02 s, 6% of the gap is closed. The camera
    // therefore glides on for a while after the input has returned to zero.
    m_smooth = smoothing ? Lerp(m_smooth, m_input, Time::Delta() * smoothSpeed) : m_input;

    Transform& target = *m_cameraController->target;
    // Yaw comes first because the pitch takes the camera's right axis, which the yaw has just
    // turned. The pitch is negated: a positive input makes a negative step, which looks up.
    Orbit(target.Up(), m_smooth.x);
    Pitch(LimitPitch(-m_smooth.y));
    // Only the yaw is copied, so the target stays upright however steeply the camera looks.
    if (forceCharacterDirection) target.SetEulerAngles({0, GetTransform().EulerAngles().y, 0});
}

Vec2 FreeForm::ReadMouse() const {
    const bool orbits = cameraMode == CameraMode::Always ||
                        std::ranges::any_of(mouseInput, Input::IsMouseHeld) ||
                        std::ranges::any_of(keyboardInput, Input::IsKeyHeld);
    // While orbiting, the cursor is captured only if `lockMouseCursor` asks for it. Otherwise it
    // is released only if it is locked now, so a free cursor isn't touched.
    if (orbits ? lockMouseCursor : Input::IsCursorLocked()) CaptureCursor(orbits);
    return orbits ? ReadAxes("Mouse X", "Mouse Y", mouseSensitivity, mouseInvertY) : Vec2();
}

Vec2 FreeForm::ReadPad() const {
    return ReadAxes(m_rightAxisXName, m_rightAxisYName, controllerSensitivity, controllerInvertY);
}

void FreeForm::Zoom() const {
    const float wheel = Input::Axis("Mouse ScrollWheel");
    float& distance = m_cameraController->desiredDistance;
    if (wheel < 0) distance = std::min(distance + m_cameraController->zoomOutStepValue, maxDistance);
    if (wheel > 0) distance = std::max(distance - m_cameraController->zoomOutStepValue, minDistance);
    // Applies without any wheel movement too, so a negative `minDistance` or a negative starting
    // value can't put the camera beyond its pivot. When zooming, `maxDistance` or `minDistance`
    // caps the step first: 4.8 plus a step of 0.5 becomes 5 with the default maximum.
    distance = std::max(distance, 0.f);
}

void FreeForm::Orbit(const Vec3& axis, float degrees) const {
    const Transform& target = *m_cameraController->target;
    const Vec3 pivot = target.Position() + target.Rotation() * m_cameraController->offsetVector;
    const Quat turn = AngleAxis(degrees, axis);
    Transform& camera = GetTransform();
    // Position and rotation get the same turn, so the distance to the pivot is kept and the pivot
    // stays at the same place in view.
    camera.SetPosition(pivot + turn * (camera.Position() - pivot));
    camera.RotateWorld(turn);
}

float FreeForm::LimitPitch(float step) const {
    // 0 is straight up and 180 straight down, so a negative step looks further up.
    const float angle = Angle(GetTransform().Forward(), kUp);
    // The step is cut so that it can't pass straight up: at an angle of 3, a step of -5 becomes
    // -3.
    if (step < 0) return angle <= yAngleLimitMin ? 0 : std::max(step, -angle);
    // Downwards a step that would pass 180 is dropped whole, not cut: at an angle of 178, a step
    // of 5 gives 0.
    return angle >= yAngleLimitMax || angle + step > 180 ? 0 : step;
}

bool FreeForm::LooksUpFromGround() const {
    const CameraController& rig = *m_cameraController;
    if (!rig.smartPivot) return false;
    // Once the smart pivot has begun it goes on, whatever the ground test says, until `Pitch` ends
    // it.
    if (!rig.IsInNormalMode()) return true;
    return rig.IsGroundHit() && m_input.y >= 0 &&
           GetTransform().Position().y <= rig.target->Position().y + rig.offsetVector.y;
}

void FreeForm::Pitch(float step) const {
    Transform& camera = GetTransform();
    if (!LooksUpFromGround()) return Orbit(camera.Right(), step);

    CameraController& rig = *m_cameraController;
    // Entered only on the first frame of the smart pivot; afterwards the rig is no longer in
    // normal mode.
    if (rig.IsInNormalMode()) rig.InitSmartPivot();
    // The camera turns on the spot here, since orbiting further would push it into the ground.
    camera.RotateLocal(AngleAxis(step, kRight));
    // Looking up reads as 360 down to 270.
    const float pitch = camera.EulerAngles().x;
    // Looking down reads as 0 to 90, so both tests mean that the view has come back down. With a
    // `StartingY` of 350, a pitch of 340 goes on, while 352 or 10 ends the smart pivot.
    if (pitch > rig.StartingY() || pitch < 90) rig.DisableSmartPivot();
}

}  // namespace Tps
