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

    static void Describe(engine::TypeBuilder<CameraShake>& type);

    void Shake(const engine::Ref<engine::Camera>& cam, float level, float duration);

    bool isShake = false;  ///< Setting it repeats the last shake.

private:
    void EveryFrame() override;

    void Stop();
    void MoveCorner(float corner);

    engine::Ref<engine::Camera> m_cam;
    engine::Random m_random;
    float m_shakeLevel = 3;
    float m_duration = 0.2f;
    float m_shakeTime = 0;  ///< Seconds since the shake began.
    float m_frameTime = 0;  ///< Seconds since the last jitter.
};
