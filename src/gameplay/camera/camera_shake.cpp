#include "gameplay/camera/camera_shake.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

/// The share of the screen that one level of shaking moves the viewport's corner by.
constexpr float kJitterUnit = 0.005f;

}  // namespace

void CameraShake::Describe(TypeBuilder<CameraShake>& type) {
    type.Base<Component>().Field("isShake", &CameraShake::isShake);
}

void CameraShake::Shake(const Ref<Camera>& cam, float level, float duration) {
    // A camera whose shake is cut short would keep its last jitter for good.
    if (m_shakeTime > 0) Stop();
    m_cam = cam;
    m_shakeLevel = level;
    m_duration = duration;
    isShake = true;
}

void CameraShake::EveryFrame() {
    if (!isShake) return;
    m_shakeTime += Time::Delta();
    m_frameTime += Time::Delta();
    if (m_shakeTime >= m_duration) return Stop();
    if (m_frameTime <= SHAKE_DELTA) return;
    m_frameTime = 0;
    MoveCorner((m_shakeLevel * m_random.Unit() - 1) * kJitterUnit);
}

void CameraShake::Stop() {
    MoveCorner(0);
    m_shakeTime = m_frameTime = 0;
    isShake = false;
}

void CameraShake::MoveCorner(float corner) {
    if (m_cam) m_cam->viewport = Rect::FromMinMax(Vec2(corner), Vec2(1));
}
