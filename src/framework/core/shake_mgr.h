#pragma once

#include "framework/core/singleton.h"

namespace Zol {

enum class Feedback {
    NotificationSuccess,
    NotificationWarning,
    NorificationError,
    ImpactLight,
    ImpactMedium,
    ImpactHeavy,
    Selection
};

}  // namespace Zol

/// Vibrates the phone for hits, at most once in each `gap`.
class ShakeMgr : public Zol::SingletonComponentAutoCreateNoDestroy<ShakeMgr> {
public:
    static void Describe(engine::TypeBuilder<ShakeMgr>& type);

    /// `time` is in units of ten seconds: 0.003 vibrates for 30 ms. `repeat` has no effect.
    void SetShake(float time, int repeat);
    static void Taptic(Zol::Feedback type);

    float gap = 0.01f;     ///< Seconds of game time.
    bool canShake = true;  ///< Whether a request would be accepted now.
    bool isShake = true;   ///< The player's switch.

private:
    void EveryFrame() override;

    float m_curTime = 0;
};
