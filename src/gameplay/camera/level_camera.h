#pragma once

#include "engine/motion/tween.h"
#include "framework/core/singleton.h"
#include "gameplay/camera/camera_snapshot.h"

enum class EnumFollowMode {
    kFollowPosition,  ///< The camera moves as far as its target has.
    kFollowRotate,    ///< The camera rises with its target, and swings about the origin as the target turns.
};

void Describe(engine::EnumBuilder<EnumFollowMode>& type);

/// Follows the player, and blends between a near and a far framing. Both are world poses for a player who
/// stands where following began.
class LevelCamera : public Zol::SingletonComponent<LevelCamera> {
public:
    static void Describe(engine::TypeBuilder<LevelCamera>& type);

    engine::Ref<engine::Camera> Camera() const { return m_camera; }

    /// Follows from the camera's current pose.
    void Follow(const engine::Ref<engine::Transform>& target);

    // A blend gives way to a running one unless it is forced.
    void TweenNear2Far(bool force);
    void TweenFar2Near(bool force);
    void TweenSnapshots(const CameraSnapshot& fromSnapshot, const CameraSnapshot& toSnapshot,
                        float tweenDuration, bool force);

    EnumFollowMode followMode = EnumFollowMode::kFollowPosition;
    bool enableCameraTween = false;
    CameraSnapshot nearSnapshot;
    CameraSnapshot farSnapshot;
    float durationNear2Far = 1;
    float durationFar2Near = 1;

private:
    void Init() override;
    void WhenStarted() override;
    void AfterFrame() override;

    void ShowBlend(float progress);
    void PlaceByFollowMode();

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> m_target;
    engine::Vec3 m_startPosition;
    engine::Vec3 m_offsetPosition;
    engine::Vec3 m_startAngles;
    engine::Vec3 m_offsetAngles;
    CameraSnapshot m_snapshot;  ///< The pose that the offsets are added to; blends move it.
    CameraSnapshot m_startSnapshot;
    CameraSnapshot m_endSnapshot;
    engine::Tween m_tweener;
};
