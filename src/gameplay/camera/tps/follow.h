#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Tps {

class CameraController;
class FreeForm;

/// Turns the camera to look where its controller's target looks.
class Follow final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Follow>& type);

    static float AngleSigned(const engine::Vec3& v1, const engine::Vec3& v2, const engine::Vec3& n);

    bool follow = true;
    bool alignOnSlopes = true;
    float rotationSpeed = 1;
    float rotationSpeedSlopes = 0.5f;
    bool lookBackwards = false;
    bool checkMotionForBackwards = true;     ///< Sets `lookBackwards` while the target backs away.
    float backwardsMotionThreshold = 0.05f;  ///< Per frame.
    float angleThreshold = 170;              ///< Between the target's motion and its facing.
    engine::Vec3 tiltVector;                 ///< Added to the direction to look in.
    engine::LayerMask layerMask;             ///< The ground whose slope counts.

private:
    void WhenStarted() override;
    void EveryFrame() override;

    void WatchMotion(const engine::Transform& target);
    float SlopeUnder(const engine::Transform& target) const;

    engine::Ref<CameraController> m_cc;
    engine::Vec3 m_prevPosition;
};

/// Suspends `Follow` when the player orbits the camera by hand, until the target moves, some time has passed
/// or the mouse button is let go.
class DisableFollow final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DisableFollow>& type);

    /// While the player is orbiting, it tries again after `timeToActivate`.
    void ActivateFollow();

    bool activateMotionCheck = true;
    bool activateTimeCheck = true;
    bool activateMouseCheck = true;
    float timeToActivate = 1;
    float motionThreshold = 0.05f;  ///< Per frame.

private:
    void WhenStarted() override;
    void EveryFrame() override;

    void SetFollowing(bool following);
    void ActivateLater();

    engine::Ref<CameraController> m_cameraController;
    engine::Ref<FreeForm> m_freeForm;
    engine::Ref<Follow> m_follow;
    bool m_followDisabled = false;
    engine::Vec3 m_prevPosition;
};

}  // namespace Tps
