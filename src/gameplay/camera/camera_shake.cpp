#include "gameplay/camera/camera_shake.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

/// The share of the screen that one level of shaking moves the viewport's corner by.
constexpr float kJitterUnit = 0.005f;

}  // namespace

void CameraShake::Shake(const Ref<Camera>& cam, float level, float duration) {
    // A camera whose shake is cut short would keep its last jitter for good.
    if (isShake) MoveCorner(0);
    m_cam = cam;
    m_shakeLevel = level;
    m_shakeTime = duration;
    m_frameTime = 0;
    isShake = true;
}

void CameraShake::EveryFrame() {
    if (!isShake) return;
    m_shakeTime -= Time::Delta();
    m_frameTime += Time::Delta();
    if (m_shakeTime <= 0) {
        MoveCorner(0);
        isShake = false;
    } else if (m_frameTime > SHAKE_DELTA) {
        m_frameTime = 0;
        MoveCorner((m_shakeLevel * m_random.Unit() - 1) * kJitterUnit);
    }
}

void CameraShake::MoveCorner(float corner) {
    if (m_cam) m_cam->viewport = Rect::FromMinMax(Vec2(corner), Vec2(1));
}
