/*
 * Turns the camera towards its target's facing and decides when that must pause. Each frame the
 * first component builds a wanted rotation from the target's direction, the tilt and the ground's
 * slope, then hands it to the controller to approach. The second component switches the first
 * through its `follow` flag: orbiting by hand clears the flag; target motion, a mouse release or a
 * delayed call sets it again.
 */
#include "gameplay/camera/tps/follow.h"

#include <utility>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/motion/routine.h"
#include "gameplay/camera/tps/camera_controller.h"
#include "gameplay/camera/tps/free_form.h"

using namespace engine;

namespace Tps {
namespace {

// How far below the target the ground is searched for; with nothing hit within this reach the
// slope counts as 0.
constexpr float kSlopeReach = 25;

Vec3 TargetPosition(const Ref<CameraController>& controller) {
    return controller && controller->target ? controller->target->Position() : Vec3();
}

}  // namespace

void Follow::Describe(TypeBuilder<Follow>& type) {
    type.Base<Component>()
        .Field("follow", &Follow::follow)
        .Field("alignOnSlopes", &Follow::alignOnSlopes)
        .Field("rotationSpeed", &Follow::rotationSpeed)
        .Field("rotationSpeedSlopes", &Follow::rotationSpeedSlopes)
        .Field("lookBackwards", &Follow::lookBackwards)
        .Field("checkMotionForBackwards", &Follow::checkMotionForBackwards)
        .Field("backwardsMotionThreshold", &Follow::backwardsMotionThreshold)
        .Field("angleThreshold", &Follow::angleThreshold)
        .Field("tiltVector", &Follow::tiltVector)
        .Field("layerMask", &Follow::layerMask);
}

float Follow::AngleSigned(const Vec3& v1, const Vec3& v2, const Vec3& n) {
    return CameraController::AngleSigned(v1, v2, n);
}

void Follow::WhenStarted() {
    m_cc = GetComponent<CameraController>();
    m_prevPosition = TargetPosition(m_cc);
}

void Follow::EveryFrame() {
    if (!m_cc || !m_cc->target || !follow) return;
    const Transform& target = *m_cc->target;
    if (checkMotionForBackwards) WatchMotion(target);
    // The tilt is added after the direction is reversed, so it acts the same way both ways. A
    // forward of (0, 0, 1) with a tilt of (0, -1, 0) gives (0, -1, 1), which looks 45 degrees
    // down.
    Quat wanted = LookRotation((lookBackwards ? -target.Forward() : target.Forward()) + tiltVector);
    if (alignOnSlopes)
        wanted = Slerp(wanted, wanted * AngleAxis(SlopeUnder(target), kRight),
                       Time::Delta() * rotationSpeedSlopes);
    m_cc->RotateTo(wanted, Time::Delta() * rotationSpeed);
}

void Follow::WatchMotion(const Transform& target) {
    // The exchange stores the new position while handing back the old one, so the difference is
    // the movement since the previous call.
    const Vec3 motion = target.Position() - std::exchange(m_prevPosition, target.Position());
    // Slow movement leaves `lookBackwards` as it was, so a target that stops doesn't flip the
    // camera. At the default of 170, walking straight back (180) sets it and strafing (90) clears
    // it.
    if (glm::length(motion) > backwardsMotionThreshold)
        lookBackwards = Angle(motion, target.Forward()) > angleThreshold;
}

float Follow::SlopeUnder(const Transform& target) const {
    const std::optional<RaycastHit> ground =
        Physics::Raycast({target.Position(), -kUp}, kSlopeReach, layerMask);
    return ground ? AngleSigned(kUp, ground->normal, target.Right()) : 0;
}

void DisableFollow::Describe(TypeBuilder<DisableFollow>& type) {
    type.Base<Component>()
        .Field("activateMotionCheck", &DisableFollow::activateMotionCheck)
        .Field("activateTimeCheck", &DisableFollow::activateTimeCheck)
        .Field("activateMouseCheck", &DisableFollow::activateMouseCheck)
        .Field("timeToActivate", &DisableFollow::timeToActivate)
        .Field("motionThreshold", &DisableFollow::motionThreshold)
        .Method("ActivateFollow", &DisableFollow::ActivateFollow);
}

void DisableFollow::ActivateFollow() {
    // An orbiting player postpones the activation by another `timeToActivate`, and the same test
    // is made again when that call arrives.
    if (m_freeForm->IsOrbiting()) return ActivateLater();
    SetFollowing(true);
}

void DisableFollow::WhenStarted() {
    m_cameraController = GetComponent<CameraController>();
    m_freeForm = GetComponent<FreeForm>();
    m_follow = GetComponent<Follow>();
    // A `Follow` that starts switched off counts as suspended, so the checks below can switch it
    // on.
    m_followDisabled = !m_follow->follow;
    m_prevPosition = TargetPosition(m_cameraController);
}

void DisableFollow::EveryFrame() {
    const Vec3 position = TargetPosition(m_cameraController);
    // The position is recorded before the early return, so `moved` covers one frame even when
    // following resumes or stops in between.
    const float moved = glm::distance(position, std::exchange(m_prevPosition, position));
    if (m_freeForm->IsOrbiting()) SetFollowing(false);
    if (!m_followDisabled) return;

    const bool released =
        Input::WasMouseReleased(kLeftMouseButton) || Input::WasMouseReleased(kRightMouseButton);
    // One enabled check that passes is enough. This comes after the orbit test, so a target that
    // moves far enough keeps the camera following even while the player orbits.
    if ((activateMotionCheck && moved > motionThreshold) || (activateMouseCheck && released))
        SetFollowing(true);
    if (activateTimeCheck) ActivateLater();
}

// Changes both flags together, since `EveryFrame` decides by `m_followDisabled` while `Follow`
// reads only its own flag.
void DisableFollow::SetFollowing(bool following) {
    m_follow->follow = following;
    m_followDisabled = !following;
}

void DisableFollow::ActivateLater() {
    CallLater(*this, "ActivateFollow", timeToActivate);
}

}  // namespace Tps
