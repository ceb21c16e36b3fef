/*
 * Carries a camera along with a target while its base pose can be blended between framings.
 * `Follow` records where the target and the camera stand; `AfterFrame` turns the target's movement
 * since then into offsets, and a tween rewrites the base pose through `ShowBlend`. Both paths end
 * in `PlaceByFollowMode`, which adds the offsets to `m_snapshot`, so that following and blending
 * can run together.
 */
#include "gameplay/camera/level_camera.h"

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"

using namespace engine;

void Describe(EnumBuilder<EnumFollowMode>& type) {
    type.Member("kFollowPosition", EnumFollowMode::kFollowPosition)
        .Member("kFollowRotate", EnumFollowMode::kFollowRotate);
}

void LevelCamera::Describe(TypeBuilder<LevelCamera>& type) {
    type.Base<Component>()
        .Field("followMode", &LevelCamera::followMode)
        .Field("enableCameraTween", &LevelCamera::enableCameraTween)
        .Field("nearSnapshot", &LevelCamera::nearSnapshot)
        .Field("farSnapshot", &LevelCamera::farSnapshot)
        .Field("durationNear2Far", &LevelCamera::durationNear2Far)
        .Field("durationFar2Near", &LevelCamera::durationFar2Near);
}

void LevelCamera::Init() {
    m_camera = GetComponent<engine::Camera>();
    // A blend that comes before anything is followed starts from here.
    if (m_camera) m_snapshot.Revert(*m_camera);
    // A player who stands before it in the scene found no camera to be followed by.
    const auto level = LevelMgr::Instance();
    if (level && level->Player()) Follow(level->Player()->GetTransform());
}

void LevelCamera::WhenStarted() {
    if (enableCameraTween && m_camera) nearSnapshot.Apply(*m_camera);
}

void LevelCamera::AfterFrame() {
    if (!m_target) return;
    m_offsetPosition = m_target->Position() - m_startPosition;
    m_offsetAngles = m_target->EulerAngles() - m_startAngles;
    PlaceByFollowMode();
}

// A null target, or a missing camera, ends the following. Otherwise the offsets restart at zero
// and the base pose is read afresh, so the camera does not jump when the target changes.
void LevelCamera::Follow(const Ref<Transform>& target) {
    m_target = m_camera ? target : nullptr;
    if (!m_target) return;
    m_startPosition = target->Position();
    m_startAngles = target->EulerAngles();
    m_offsetPosition = m_offsetAngles = {};
    m_snapshot.Revert(*m_camera);
}

void LevelCamera::TweenNear2Far(bool force) {
    TweenSnapshots(m_snapshot, farSnapshot, durationNear2Far, force);
}

void LevelCamera::TweenFar2Near(bool force) {
    TweenSnapshots(m_snapshot, nearSnapshot, durationFar2Near, force);
}

void LevelCamera::TweenSnapshots(const CameraSnapshot& fromSnapshot, const CameraSnapshot& toSnapshot,
                                 float tweenDuration, bool force) {
    // Without `force`, a request made during a blend is dropped and not queued.
    if (!enableCameraTween || !m_camera || (m_tweener && !force)) return;
    // The start has to be a copy: the near and far blends pass `m_snapshot` itself, which
    // `ShowBlend` overwrites at each step.
    m_startSnapshot = fromSnapshot;
    m_endSnapshot = toSnapshot;
    m_tweener.Kill();
    // Once a frame: physics steps do not line up with frames, and the whole picture would judder.
    m_tweener = Tweens::Number(0, 1, tweenDuration, [this](float progress) { ShowBlend(progress); })
                    .SetClock(TweenClock::Frame)
                    .SetTarget(this);
}

void LevelCamera::ShowBlend(float progress) {
    m_snapshot = m_endSnapshot;
    m_snapshot.Del(m_startSnapshot);
    m_snapshot.Mul(progress);
    m_snapshot.Add(m_startSnapshot);
    m_snapshot.Apply(*m_camera);
    // `Apply` has just set the bare base pose, so the target's offsets must be put back on top.
    // When only the position is followed, the rotation and scale from `Apply` stand.
    PlaceByFollowMode();
}

void LevelCamera::PlaceByFollowMode() {
    if (followMode == EnumFollowMode::kFollowPosition) {
        GetTransform().SetPosition(m_snapshot.position + m_offsetPosition);
        return;
    }
    // The height is added before the swing, which is about the world's vertical axis and leaves it
    // unchanged. A base position of (0, 5, -10) and a target that has turned by 180 degrees give
    // (0, 5, 10), with the camera's yaw turned by the same 180.
    const Vec3 raised = m_snapshot.position + kUp * m_offsetPosition.y;
    GetTransform().SetPositionAndRotation(AngleAxis(m_offsetAngles.y, kUp) * raised,
                                          FromEuler(m_snapshot.angles + kUp * m_offsetAngles.y));
}
