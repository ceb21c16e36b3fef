/*
 * Steers the camera while the right mouse button is held. Enabled `Targetable` objects keep
 * themselves in a shared list, from which `LockOnTarget` picks one and turns the camera to it
 * through `CameraController`. `OverTheShoulder` works independently of that: it eases an offset
 * and hands it to the controller, which uses it when it next places the camera.
 */
#include "gameplay/camera/tps/aiming.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "gameplay/camera/tps/camera_controller.h"
#include "gameplay/camera/tps/free_form.h"

using namespace engine;

namespace Tps {

void Targetable::Describe(TypeBuilder<Targetable>& type) {
    type.Base<Component>().Field("offset", &Targetable::offset);
}

Ref<Targetable> Targetable::NearestTo(const Vec3& point) {
    // Starting from no target at unlimited distance lets an empty list return null without a case
    // of its own.
    TargetableWithDistance nearest{nullptr, Physics::kUnlimited};
    for (const Ref<Targetable>& each : s_all)
        nearest = std::min(nearest, {each, glm::distance(each->GetTransform().Position(), point)},
                           SortTargetables());
    return nearest.target;
}

void LockOnTarget::Describe(TypeBuilder<LockOnTarget>& type) {
    type.Base<Component>()
        .Field("followTarget", &LockOnTarget::followTarget)
        .Field("rotationSpeed", &LockOnTarget::rotationSpeed);
}

void LockOnTarget::WhenStarted() {
    m_cc = GetComponent<CameraController>();
    m_ff = GetComponent<FreeForm>();
}

void LockOnTarget::EveryFrame() {
    if (!Input::IsMouseHeld(kRightMouseButton)) return Release();
    // The choice is made once and kept while the button is held, even if another object comes
    // nearer.
    if (!followTarget) {
        Release();  // One that was destroyed must not leave the camera locked.
        if (m_cc->target) followTarget = Targetable::NearestTo(m_cc->target->Position());
    }
    if (!followTarget) return;
    if (m_ff) m_ff->cameraEnabled = false;
    const Vec3 aim = followTarget->GetTransform().Position() + followTarget->offset;
    // The last argument is the share of the remaining turn to make in this frame: a speed of 3 and
    // a frame of 0.02 s give 0.06, so the turn slows down as it closes in.
    m_cc->RotateTo(LookRotation(aim - GetTransform().Position()), Time::Delta() * rotationSpeed);
}

void LockOnTarget::Release() {
    // This must be asked before the reference is cleared. It also keeps `cameraEnabled` from being
    // switched on in every frame without a lock.
    if (followTarget.WasSet() && m_ff) m_ff->cameraEnabled = true;
    followTarget = nullptr;
}

void OverTheShoulder::Describe(TypeBuilder<OverTheShoulder>& type) {
    type.Base<Component>()
        .Field("maxValue", &OverTheShoulder::maxValue)
        .Field("aimSpeed", &OverTheShoulder::aimSpeed)
        .Field("releaseSpeed", &OverTheShoulder::releaseSpeed)
        .Field("left", &OverTheShoulder::left)
        .Field("changeLeaning", &OverTheShoulder::changeLeaning)
        .Field("baseOffset", &OverTheShoulder::baseOffset)
        .Field("slideAxis", &OverTheShoulder::slideAxis)
        .Field("additionalAxisMovement", &OverTheShoulder::additionalAxisMovement)
        .Field("cc", &OverTheShoulder::cc);
}

void OverTheShoulder::WhenStarted() {
    if (!cc) cc = GetComponent<CameraController>();
}

void OverTheShoulder::EveryFrame() {
    if (Input::IsMouseHeld(kRightMouseButton)) {
        if (Input::WasKeyPressed(changeLeaning)) left = !left;
        // With a `maxValue` of 0.5 along (1, 0, 0) the goal is 0.5 to the right, or -0.5 when
        // `left` is set, before the two fixed offsets are added.
        SlideTowards(slideAxis * (left ? -maxValue : maxValue) + baseOffset + additionalAxisMovement,
                     aimSpeed);
    } else if (!ApproxEqual(m_offsetValue, Vec3())) {
        SlideTowards(baseOffset, releaseSpeed);
    }
}

void OverTheShoulder::SlideTowards(const Vec3& goal, float speed) {
    // Moves by a share of the remaining gap: at a speed of 7 a frame of 0.02 s covers 0.14 of it.
    m_offsetValue = Lerp(m_offsetValue, goal, Time::Delta() * speed);
    cc->cameraOffsetVector = m_offsetValue;
}

}  // namespace Tps
