#pragma once

#include "engine/core/resource.h"
#include "engine/motion/tween.h"

namespace engine {
class AudioClip;
}

/// The loop that is heard for as long as spent coins are in the air.
class CoinSound : public engine::Object {
public:
    /// Starts the loop, or keeps it going, until `duration` seconds from now. Does nothing without a clip.
    void PlayFor(const engine::Shared<engine::AudioClip>& clip, float volume, float duration);
    void StopIfDue();
    /// Has it stop in time although nobody calls `StopIfDue` any more.
    void RunOut();
    void Stop();

private:
    engine::Shared<engine::AudioClip> m_playing;
    float m_audioStopTime = 0;
    engine::Tween m_tween;
};
