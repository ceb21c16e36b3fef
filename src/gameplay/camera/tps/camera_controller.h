#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "gameplay/camera/tps/tps_types.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Tps {

/// Keeps the camera behind a target, along whatever way the camera looks. It comes in front of thick
/// obstacles at once, looks through thin ones, and eases back out.
class CameraController final : public engine::Component {
public:
    using Vec3 = engine::Vec3;

    /// The thickness of what could not be measured.
    static constexpr float kUnmeasured = std::numeric_limits<float>::max();

    static void Describe(engine::TypeBuilder<CameraController>& type);

    /// The turn from `v1` to `v2` about `n`.
    static float AngleSigned(const Vec3& v1, const Vec3& v2, const Vec3& n);

    /// Warns of each collider of the target that is not in `playerLayer`.
    void InitFromTarget() { InitFromTarget(target); }
    void InitFromTarget(const engine::Ref<engine::Transform>& newTarget);
    void RotateTo(const engine::Quat& targetRotation, float timeModifier);

    /// While the smart pivot is engaged the camera keeps its place at its present pitch, and looks up from
    /// there instead of sinking into the ground.
    void InitSmartPivot();
    /// Returns to that pitch.
    void DisableSmartPivot();
    bool IsInNormalMode() const { return m_cameraNormalMode; }
    float StartingY() const { return m_startingY; }
    /// Whether there is ground just below the camera.
    bool IsGroundHit() const { return m_groundHit; }

    /// The actual distance, which follows `desiredDistance`.
    float Distance() const { return m_distance; }
    /// How much solid lies between the target and the camera's wanted place.
    float GetThickness();

    engine::Ref<engine::Transform> target;
    Vec3 offsetVector{0, 1, 0};  ///< Of the pivot, in the target's frame.
    Vec3 cameraOffsetVector;     ///< In the camera's frame.
    bool smartPivot = true;
    bool occlusionCheck = true;
    bool thicknessCheck = true;
    float desiredDistance = 5;
    float collisionDistance = 0.5f;  ///< The radius of all casts, and the room kept from obstacles.
    float maxThickness = 0.3f;       ///< Of what is looked through.
    int maxThicknessIterations = 5;
    float zoomOutStepValue = 1;  ///< Per notch of the wheel.
    float zoomOutStepValuePerFrame = 0.1f;
    bool smoothTargetMode = false;
    float smoothTargetValue = 7;
    bool hideSkinnedMeshRenderers = false;  ///< Those of the target, while the camera is too close to it.
    engine::LayerMask collisionLayer;
    engine::LayerMask playerLayer;

private:
    void WhenAwake() override;
    void AfterFrame() override;
    void WhenTriggerEntered(engine::Collider& other) override;
    void WhenTriggerLeft(engine::Collider& other) override;

    std::optional<engine::RaycastHit> Cast(const Vec3& from, const Vec3& direction, float length) const;
    /// Where a camera of that rotation is at that distance, when nothing is in the way.
    Vec3 FreePosition(const engine::Quat& rotation, float distance) const;
    engine::Quat RotationAtStartingPitch() const;

    void HideTargetIfTooClose() const;
    void FollowTarget();
    Vec3 FindPivot() const;
    void FindOcclusion(const Vec3& pivot);
    /// Lists where a sphere that is sent along the line meets one obstacle after the other.
    void FindSurfaces(Vec3 from, const Vec3& direction, float length,
                      std::vector<engine::RaycastHit>& surfaces) const;
    void AdjustDistance(const Vec3& pivot);
    void LookForGround();
    void PlaceNormally();
    void PlaceOnSmartPivot();

    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> m_smrs;
    bool m_playerCollision = false;
    bool m_cameraNormalMode = true;
    bool m_groundHit = false;
    bool m_initDone = false;
    float m_startingY = 0;
    float m_distance = 0;
    float m_thickness = kUnmeasured;

    Vec3 m_targetPosition;  ///< As followed in this frame: smoothed, if that is asked for.
    Vec3 m_targetPosWithOffset;
    Vec3 m_prevTargetPos;
    Vec3 m_prevPosition;
    std::optional<engine::RaycastHit> m_occlusionHit;
    // Kept for their memory.
    std::vector<RayCastWithMags> m_rcms;
    std::vector<engine::RaycastHit> m_thicknessStarts;
    std::vector<engine::RaycastHit> m_thicknessEnds;
};

}  // namespace Tps
