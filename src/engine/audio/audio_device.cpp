/*
 * Plays clips through SDL_mixer and names each playing with a voice number. Start records the
 * clip, its chunk and the voice in a free slot of m_channels, whose index is the mixer's channel
 * number; the other requests search the slots for their voice. The table is empty until Open
 * succeeds, which also serves as the closed state: searches then find nothing, and Start only
 * hands out numbers.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr int kChannelCount = 24;
constexpr int kBufferSamples = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

/// The mixer only reads the samples.
Mix_Chunk ChunkOf(const AudioClip& clip) {
    // Zero in allocated says that the mixer does not own the buffer. The chunk points into the
    // clip's samples, so the clip must outlive it.
    return {.allocated = 0,
            .abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.Samples().data())),
            .alen = static_cast<Uint32>(clip.Samples().size_bytes()),
            .volume = MIX_MAX_VOLUME};
}

}  // namespace

// Holding the clip here keeps its samples in memory while the mixer reads them. Voice 0 marks an
// unused slot, since Start counts from 1.
struct AudioDevice::Channel {
    Shared<AudioClip> clip;
    Mix_Chunk chunk{};
    Voice voice = 0;
    int64_t startFrame = 0;
};

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    if (m_channels.empty()) return;
    // Closing comes before the members are destroyed, so the mixer has stopped reading the chunks
    // when they go.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
    if (!m_channels.empty()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // With no change of format allowed, SDL converts for the hardware and clips are mixed as they are.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannelCount);
    // The size must equal the mixer's channel count, because its channel numbers index this table.
    m_channels.resize(kChannelCount);
    return true;
}

AudioDevice::Voice AudioDevice::Start(const Shared<AudioClip>& clip, bool loop, float volume) {
    const Voice voice = ++m_lastVoice;
    // Copies that start together would only add up to one that is too loud.
    if (m_channels.empty() || (!loop && HasJustStarted(clip))) return voice;
    const int free = Mix_GroupAvailable(-1);
    if (free < 0) return voice;
    // The slot is filled first because the mixer gets the address of the chunk inside it.
    m_channels[free] = {clip, ChunkOf(*clip), voice, Time::FrameCount()};
    Mix_Volume(free, MixerVolume(volume));
    Mix_PlayChannel(free, &m_channels[free].chunk, loop ? -1 : 0);
    return voice;
}

void AudioDevice::Stop(Voice voice) {
    const std::optional<int> channel = FindChannel(voice);
    if (!channel) return;
    // Halting must precede clearing, as the slot may hold the last reference to samples being
    // played.
    Mix_HaltChannel(*channel);
    m_channels[*channel] = {};
}

void AudioDevice::SetVolume(Voice voice, float volume) {
    if (const std::optional<int> channel = FindChannel(voice)) Mix_Volume(*channel, MixerVolume(volume));
}

void AudioDevice::SetPaused(Voice voice, bool paused) {
    if (const std::optional<int> channel = FindChannel(voice)) (paused ? Mix_Pause : Mix_Resume)(*channel);
}

std::optional<int> AudioDevice::FindChannel(Voice voice) const {
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].voice == voice) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Only the present frame counts, so the clip may start again in the next one. A copy stopped
// within this frame does not count either, as Stop has cleared its slot.
bool AudioDevice::HasJustStarted(const Shared<AudioClip>& clip) const {
    return std::any_of(m_channels.begin(), m_channels.end(), [&](const Channel& channel) {
        return channel.clip == clip && channel.startFrame == Time::FrameCount();
    });
}

}  // namespace engine
