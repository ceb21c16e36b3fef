/*
 * Lets a component play a clip by pairing a device voice with a computed end time. Play stores
 * both in m_playback, and changes of volume, mute and pause go to that voice while it is held. A
 * sound that runs out leaves m_playback set; Stop clears it.
 */
#include "engine/audio/audio_source.h"

#include <limits>

#include "engine/audio/audio_device.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Base<Component>()
        .Field("clip", &AudioSource::m_clip)
        .Field("volume", &AudioSource::m_volume)
        .Field("loop", &AudioSource::m_loop)
        .Field("mute", &AudioSource::m_mute)
        .Field("playOnEnable", &AudioSource::m_playOnEnable);
}

void AudioSource::SetClip(Shared<AudioClip> clip) {
    if (clip != m_clip) Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    // Ends the earlier sound first, so that the source never holds two voices. This happens even
    // if nothing new can start.
    Stop();
    if (!m_clip || !IsActiveAndEnabled()) return;
    // A loop has no end, so infinity keeps IsPlaying true until Stop.
    const float duration = m_loop ? std::numeric_limits<float>::infinity() : m_clip->Length();
    m_playback = {Time::RealNow() + duration, AudioDevice::Current().Start(m_clip, m_loop, AudibleVolume())};
}

void AudioSource::Stop() {
    if (m_playback) AudioDevice::Current().Stop(m_playback->voice);
    m_playback.reset();
}

bool AudioSource::IsPlaying() const {
    return m_playback && Time::RealNow() < m_playback->endTime;
}

void AudioSource::WhenEnabled() {
    if (m_playOnEnable) Play();
}

void AudioSource::WhenPauseChanged(bool paused) {
    if (m_playback) AudioDevice::Current().SetPaused(m_playback->voice, paused);
}

void AudioSource::ApplyVolume() const {
    if (m_playback) AudioDevice::Current().SetVolume(m_playback->voice, AudibleVolume());
}

}  // namespace engine
