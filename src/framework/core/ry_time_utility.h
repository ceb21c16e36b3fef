#pragma once

namespace Zol {

/// The rules for slowing the game down, and the switch that puts `RyTimer` on real time. Main thread only.
class RyTimeUtility {
public:
    static float TimeScale();
    /// Clamps the scale, and shortens the physics step with it so that slow motion stays smooth.
    static void SetTimeScale(float scale);
    static float AdjustedTimeScale();
    /// One frame's step towards the target.
    static void FadeTimeScale(float targetTimeScale, float fadeSpeed);
    /// Limits to 0.1..1, with a warning when that changes it.
    static float ClampTimeScale(float t);

    static bool Paused() { return s_paused; }
    /// Stops game time, or brings back the scale it had.
    static void SetPaused(bool paused);

    /// The physics step as it was when first asked for.
    static float InitialFixedTimeStep();

    static inline bool ignoreTimeScale = false;

private:
    static inline bool s_paused = false;
    static inline float s_timeScaleOnPause = 1;
};

}  // namespace Zol
