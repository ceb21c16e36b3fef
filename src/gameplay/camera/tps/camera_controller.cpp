/*
 * Finds a place for the camera that keeps its target in view, given the way the camera already
 * looks. Each `AfterFrame` follows the target, finds a pivot, sweeps a sphere back from it for
 * obstacles, measures their thickness, adjusts the distance, and then places the camera normally
 * or on the smart pivot. The stages pass results on through members such as
 * `m_targetPosWithOffset`, `m_occlusionHit` and `m_thickness`, so their order matters. Nothing is
 * placed until `InitFromTarget` has run and a target is set.
 */
#include "gameplay/camera/tps/camera_controller.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/render/skinned_mesh_renderer.h"

using namespace engine;

namespace Tps {
namespace {

/// How far the ground may lie below the room that the camera keeps.
constexpr float kGroundReach = 0.1f;
/// An obstacle nearer to the pivot than this leaves no room to place the camera by.
constexpr float kLeastRoom = 0.1f;

// The result points into `hits`, so it holds only until that vector changes; null means no hit on
// the collider.
const RaycastHit* FindHitOn(const std::vector<RaycastHit>& hits, const Ref<Collider>& collider) {
    const auto found = std::ranges::find(hits, collider, &RaycastHit::collider);
    return found != hits.end() ? &*found : nullptr;
}

}  // namespace

void CameraController::Describe(TypeBuilder<CameraController>& type) {
    type.Base<Component>()
        .Field("target", &CameraController::target)
        .Field("offsetVector", &CameraController::offsetVector)
        .Field("cameraOffsetVector", &CameraController::cameraOffsetVector)
        .Field("smartPivot", &CameraController::smartPivot)
        .Field("occlusionCheck", &CameraController::occlusionCheck)
        .Field("thicknessCheck", &CameraController::thicknessCheck)
        .Field("desiredDistance", &CameraController::desiredDistance)
        .Field("collisionDistance", &CameraController::collisionDistance)
        .Field("maxThickness", &CameraController::maxThickness)
        .Field("maxThicknessIterations", &CameraController::maxThicknessIterations)
        .Field("zoomOutStepValue", &CameraController::zoomOutStepValue)
        .Field("zoomOutStepValuePerFrame", &CameraController::zoomOutStepValuePerFrame)
        .Field("smoothTargetMode", &CameraController::smoothTargetMode)
        .Field("smoothTargetValue", &CameraController::smoothTargetValue)
        .Field("hideSkinnedMeshRenderers", &CameraController::hideSkinnedMeshRenderers)
        .Field("collisionLayer", &CameraController::collisionLayer)
        .Field("playerLayer", &CameraController::playerLayer);
}

// The result is in degrees from -180 to 180, and `n` should be a unit vector at right angles to
// both. From (1, 0, 0) to (0, 1, 0) about (0, 0, 1) it is 90; swapping the two gives -90.
float CameraController::AngleSigned(const Vec3& v1, const Vec3& v2, const Vec3& n) {
    return std::atan2(glm::dot(n, glm::cross(v1, v2)), glm::dot(v1, v2)) * kRadToDeg;
}

void CameraController::InitFromTarget(const Ref<Transform>& newTarget) {
    target = newTarget;
    m_smrs.clear();
    m_initDone = true;
    if (!target) return;
    // Seeding the previous position with the present one keeps the first frame from seeing a jump
    // of the target.
    m_prevTargetPos = m_targetPosition = target->Position();
    m_prevPosition = GetTransform().Position();
    if (hideSkinnedMeshRenderers) m_smrs = target->Owner().GetComponentsInChildren<SkinnedMeshRenderer>();
    for (const Ref<Collider>& collider : target->Owner().GetComponentsInChildren<Collider>()) {
        if (LayerMaskHelper::IsInLayerMask(playerLayer, collider->Owner())) continue;
        Console::Warning(fmt::format(
            "The target \"{0}\" has a collider which is not in the player layer. To fix: Change the layer of "
            "{0} to the layer referenced in CameraController->Player layer",
            collider->Owner().Name()));
    }
}

void CameraController::RotateTo(const Quat& targetRotation, float timeModifier) {
    GetTransform().SetRotation(Slerp(GetTransform().Rotation(), targetRotation, timeModifier));
}

void CameraController::InitSmartPivot() {
    m_cameraNormalMode = false;
    // `PlaceOnSmartPivot` uses this pitch instead of the current one, so looking up or down does
    // not move the camera's place.
    m_startingY = GetTransform().EulerAngles().x;
}

void CameraController::DisableSmartPivot() {
    m_cameraNormalMode = true;
    GetTransform().SetRotation(RotationAtStartingPitch());
}

// Sweeps the same line outwards for the front faces and inwards for the back faces, then adds up
// the gaps between faces of the same collider. A wall with faces 2 and 2.3 from the start counts
// as 0.3, and a second wall of 0.2 would make it 0.5.
float CameraController::GetThickness() {
    if (!m_occlusionHit) return kUnmeasured;
    // The line runs through the point that was hit, so that a wall that was only grazed is measured too.
    const Vec3 outwards = Normalized(GetTransform().Position() - m_targetPosWithOffset);
    // Slides the hit point along the line until it is level with the pivot, keeping its sideways
    // shift. With the pivot at the origin, outwards (0, 0, -1) and a hit at (0.4, 0, -3), the line
    // starts at (0.4, 0, 0).
    const Vec3 near =
        m_occlusionHit->point + outwards * glm::dot(m_targetPosWithOffset - m_occlusionHit->point, outwards);
    const float span = desiredDistance + collisionDistance;
    FindSurfaces(near, outwards, span, m_thicknessEnds);
    FindSurfaces(near + outwards * span, -outwards, desiredDistance, m_thicknessStarts);
    // The counts differ when an obstacle was met from one side only, for example because it
    // reaches past the far end. `kUnmeasured` is the largest float, so such an obstacle is treated
    // as thick.
    if (m_thicknessEnds.size() != m_thicknessStarts.size()) return kUnmeasured;

    std::optional<float> sum;
    for (const RaycastHit& front : m_thicknessEnds) {
        if (const RaycastHit* back = FindHitOn(m_thicknessStarts, front.collider))
            sum = sum.value_or(0) + glm::distance(front.point, back->point);
    }
    return sum.value_or(kUnmeasured);
}

void CameraController::FindSurfaces(Vec3 from, const Vec3& direction, float length,
                                    std::vector<RaycastHit>& surfaces) const {
    surfaces.clear();
    // The limit bounds the casts, not the surfaces: meeting a listed collider again uses up a turn
    // too.
    for (int i = 0; i < maxThicknessIterations; ++i) {
        const std::optional<RaycastHit> hit = Cast(from, direction, length);
        if (!hit) return;
        if (!FindHitOn(surfaces, hit->collider)) surfaces.push_back(*hit);
        // The next cast starts in this obstacle, and so passes over it.
        length -= glm::distance(from, hit->point);
        from = hit->point;
    }
}

void CameraController::WhenAwake() {
    m_distance = desiredDistance;
    InitFromTarget();
}

void CameraController::AfterFrame() {
    if (!target || !m_initDone) return;
    // `AdjustDistance` can go below zero: an obstacle 0.2 from the pivot with a
    // `collisionDistance` of 0.5 gives -0.3.
    m_distance = std::max(m_distance, 0.f);
    HideTargetIfTooClose();
    FollowTarget();
    const Vec3 pivot = FindPivot();
    FindOcclusion(pivot);
    m_thickness = thicknessCheck ? GetThickness() : kUnmeasured;
    // While the smart pivot is engaged the distance stays as it was.
    if (m_cameraNormalMode || !smartPivot) AdjustDistance(pivot);
    // An earlier ground hit keeps the search going, so that the flag can be cleared once the
    // ground is gone.
    if ((smartPivot && m_occlusionHit) || m_groundHit) LookForGround();
    if (m_cameraNormalMode) {
        PlaceNormally();
    } else if (smartPivot) {
        PlaceOnSmartPivot();
    }
    m_prevTargetPos = m_targetPosition;
    m_prevPosition = GetTransform().Position();
}

void CameraController::WhenTriggerEntered(Collider& other) {
    if (target == &other.GetTransform()) m_playerCollision = true;
}

void CameraController::WhenTriggerLeft(Collider& other) {
    if (target == &other.GetTransform()) m_playerCollision = false;
}

std::optional<RaycastHit> CameraController::Cast(const Vec3& from, const Vec3& direction,
                                                 float length) const {
    return Physics::SphereCast({from, direction}, collisionDistance, length, collisionLayer);
}

Vec3 CameraController::FreePosition(const Quat& rotation, float distance) const {
    return m_targetPosWithOffset + rotation * (cameraOffsetVector - kForward * distance);
}

Quat CameraController::RotationAtStartingPitch() const {
    const Vec3 angles = GetTransform().EulerAngles();
    return FromEuler({m_startingY, angles.y, angles.z});
}

void CameraController::HideTargetIfTooClose() const {
    if (!hideSkinnedMeshRenderers) return;
    for (const Ref<SkinnedMeshRenderer>& skin : m_smrs) {
        // Written both ways each frame, so the skins come back as soon as the camera has room
        // again.
        if (skin) skin->SetEnabled(!m_playerCollision && m_distance > collisionDistance);
    }
}

void CameraController::FollowTarget() {
    m_targetPosition = smoothTargetMode
                           ? Lerp(m_targetPosition, target->Position(), smoothTargetValue * Time::Delta())
                           : target->Position();
    // Only the position is smoothed; the offset turns with the target at once.
    m_targetPosWithOffset = m_targetPosition + target->Rotation() * offsetVector;
}

Vec3 CameraController::FindPivot() const {
    const Vec3 aside = GetTransform().Rotation() * cameraOffsetVector;
    const std::optional<RaycastHit> hit = Cast(m_targetPosWithOffset, aside, glm::length(aside));
    // A wall beside the target stops the sideways offset. The pivot then lies two radii off the
    // surface, 1 unit at a radius of 0.5, so the sphere cast from it next starts clear of that
    // wall.
    return hit ? hit->point + hit->normal * (2 * collisionDistance) : m_targetPosWithOffset + aside;
}

void CameraController::FindOcclusion(const Vec3& pivot) {
    const Ray back{pivot, FreePosition(GetTransform().Rotation(), m_distance) - pivot};
    m_rcms.clear();
    // The sweep covers the desired distance and not just the current one, so an obstacle behind a
    // camera that has come closer is still noticed.
    for (const RaycastHit& hit :
         Physics::SphereCastAll(back, collisionDistance, desiredDistance, collisionLayer))
        m_rcms.push_back(
            {hit, glm::distance(m_prevPosition, hit.point), glm::distance(m_targetPosWithOffset, hit.point)});
    if (m_rcms.empty()) return m_occlusionHit.reset();
    // What the cast starts in has no surface to place the camera by.
    const RaycastHit& nearest = std::ranges::min_element(m_rcms, SortRayCastsTarget())->hit;
    // If the chosen hit is at distance zero, the occlusion of the previous frame stays in force.
    if (nearest.distance > 0) m_occlusionHit = nearest;
}

void CameraController::AdjustDistance(const Vec3& pivot) {
    const float step = zoomOutStepValuePerFrame;
    std::optional<RaycastHit> hit;
    // Before easing out behind something thick, tries the next step. At a distance of 3 with a
    // step of 0.1 it casts as far as 3.1; a hit 2.5 from the pivot sets the distance to 2.5 - 0.5
    // = 2, and no hit lets it grow to 3.1. The step is per frame, whatever the frame's length.
    if (m_distance < desiredDistance && thicknessCheck && m_thickness > maxThickness) {
        const Vec3 further = FreePosition(GetTransform().Rotation(), m_distance + step) - pivot;
        hit = Cast(pivot, further, glm::length(further));
    }
    m_distance = hit ? std::min(glm::distance(hit->point, pivot) - collisionDistance, desiredDistance)
                     : MoveTowards(m_distance, desiredDistance, step);
}

void CameraController::LookForGround() {
    // Starts from where the camera stood after the last frame. With a `collisionDistance` of 0.5
    // the ray reaches 0.6 down.
    const auto hit =
        Physics::Raycast({m_prevPosition, -kUp}, collisionDistance + kGroundReach, LayerMask::All());
    m_groundHit = hit && !LayerMaskHelper::IsInLayerMask(playerLayer, hit->collider->Owner());
}

void CameraController::PlaceNormally() {
    // With `thicknessCheck` off the thickness is `kUnmeasured`, so thin obstacles block as well.
    const bool blocked = occlusionCheck && m_occlusionHit && m_thickness > maxThickness;
    GetTransform().SetPosition(blocked ? m_occlusionHit->point + m_occlusionHit->normal * collisionDistance
                                       : FreePosition(GetTransform().Rotation(), m_distance));
}

void CameraController::PlaceOnSmartPivot() {
    const Vec3 wanted = FreePosition(RotationAtStartingPitch(), m_distance) - m_targetPosWithOffset;
    const Vec3 direction = Normalized(wanted);
    // The extra radius finds walls just behind the wanted place, which would otherwise be closer
    // than `collisionDistance`.
    const std::optional<RaycastHit> hit =
        Cast(m_targetPosWithOffset, direction, glm::length(wanted) + collisionDistance);

    Vec3 limit = wanted;
    if (hit) {
        // The sphere may touch off its axis, so only the part along the line counts. A room of 3
        // with a radius of 0.5 limits the camera to 2.5.
        const float room = glm::dot(hit->point - m_targetPosWithOffset, direction);
        if (room <= kLeastRoom) return;
        if (std::abs(room - collisionDistance) < glm::length(wanted))
            limit = direction * (room - collisionDistance);
    }

    const Vec3 position = GetTransform().Position();
    // Takes the camera along with the target's movement in this frame; any easing comes on top.
    const Vec3 carried = position + m_targetPosition - m_prevTargetPos;
    // With a limit of 2.5 and a step of 0.1, a camera 2 from the pivot moves out by 0.1. At 2.45
    // the step would overshoot, so it goes straight to the limit if there is an obstacle, and
    // otherwise just moves with the target.
    if (glm::distance(position, m_targetPosWithOffset) + zoomOutStepValuePerFrame < glm::length(limit)) {
        GetTransform().SetPosition(carried + Normalized(limit) * zoomOutStepValuePerFrame);
    } else {
        GetTransform().SetPosition(hit ? m_targetPosWithOffset + limit : carried);
    }
}

}  // namespace Tps
