#pragma once

#include <cstdint>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays one clip at a time, and stops when it is switched off. Whether it is playing follows the game's
/// real-time clock rather than the sound device, so the game runs the same with one and without.
class AudioSource final : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    const Shared<AudioClip>& Clip() const { return m_clip; }
    /// Another clip than the present one stops the sound.
    void SetClip(Shared<AudioClip> clip);
    bool Loop() const { return m_loop; }
    /// Counts from the next `Play`.
    void SetLoop(bool loop) { m_loop = loop; }
    float Volume() const { return m_volume; }
    /// Limited to 0..1.
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    /// A muted source plays on in silence.
    void SetMute(bool mute);

    /// From the clip's start. Does nothing without a clip, or while switched off.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    struct Playback {
        float endTime;
        uint64_t voice;
    };

    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }
    void WhenPauseChanged(bool paused) override;

    float AudibleVolume() const { return m_mute ? 0 : m_volume; }
    void ApplyVolume() const;

    Shared<AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnEnable = false;
    std::optional<Playback> m_playback;
};

}  // namespace engine
