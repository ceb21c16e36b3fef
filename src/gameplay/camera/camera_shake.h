#pragma once

#include "engine/core/random.h"
#include "framework/core/singleton.h"

namespace engine {
class Camera;
}

/// Jitters a camera's viewport for a moment.
class CameraShake : public Zol::SingletonComponentAutoCreateNoDestroy<CameraShake> {
public:
    static constexpr float SHAKE_DELTA = 1.f / 60;

    void Shake(const engine::Ref<engine::Camera>& cam, float level, float duration);

    bool isShake = false;

private:
    void EveryFrame() override;

    void MoveCorner(float corner);

    engine::Ref<engine::Camera> m_cam;
    engine::Random m_random;
    float m_shakeLevel = 3;
    float m_shakeTime = 0;  ///< Seconds left.
    float m_frameTime = 0;  ///< Seconds since the last jitter.
};
