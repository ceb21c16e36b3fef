#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/world.h"

namespace engine {

/// The loudspeaker. Until it is opened, and where there is none, every request is taken and nothing is heard.
class AudioDevice final : public System {
public:
    /// Names one playing of a clip. Requests for a voice that has ended do nothing.
    using Voice = uint64_t;

    AudioDevice();
    ~AudioDevice() override;
    static AudioDevice& Current() { return World::Current().Get<AudioDevice>(); }

    /// Answers whether the machine has a sound device.
    bool Open();

    /// The voice is not heard if every channel is busy, or if the clip has just been started for another.
    Voice Start(const Shared<AudioClip>& clip, bool loop, float volume);
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    void SetPaused(Voice voice, bool paused);

private:
    struct Channel;

    std::optional<int> FindChannel(Voice voice) const;
    bool HasJustStarted(const Shared<AudioClip>& clip) const;

    /// Empty while closed. The mixer's thread reads them, so they never move.
    std::vector<Channel> m_channels;
    Voice m_lastVoice = 0;
};

}  // namespace engine
