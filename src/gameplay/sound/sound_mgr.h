#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ry_timer.h"
#include "framework/core/singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// Plays the music on the audio source of its own object, and effects on pooled instances of the template
/// "soundEffect". Clips are named as in the bundle "Audio", or else in the built-in folder "Audio/", and stay
/// loaded. Without a source the music operations do nothing; without the template no effect plays.
class SoundMgr : public Zol::SingletonComponentAutoCreateNoDestroy<SoundMgr> {
public:
    using Clip = engine::Shared<engine::AudioClip>;
    using Sound = engine::Ref<engine::SceneObject>;

    void Init() override;
    /// Loads the effect template again, and keeps the old one if that fails.
    void Reset();

    /// Unlike `GetClip`, it also remembers that there is no such clip.
    void PreloadMusic(const std::string& name);
    Clip GetClip(const std::string& clipName);

    /// Music that is already playing goes on.
    void PlayBackgroundMusic(bool isLoop, const std::string& clipName);
    void StopBackgroundMusic();
    /// True mutes the music.
    void TurnBgAudio(bool value);
    /// True lets the music be heard.
    void SetBackgroundEffect(bool value) { TurnBgAudio(!value); }

    /// Whether new effects may start; at first they may not.
    void SetSoundEffect(bool value) { m_muteAudioFx = value; }
    /// Answers the effect's object, or none if nothing was started. One that does not loop goes back to its
    /// pool by itself; so does, at once and with a warning, one whose clip is not found.
    Sound PlayAudio(const std::string& clipName, float volume, bool isLoop);
    Sound PlayAudio(const Clip& clip, float volume, bool isLoop);
    /// The same, in place of the looping sound that was started with this id.
    Sound PlayAudioOnly(int id, const std::string& clipName, float volume, bool isLoop);
    Sound PlayAudioOnly(int id, const Clip& clip, float volume, bool isLoop);

    /// Stops every effect of that clip but those started with an id.
    void StopAudio(const std::string& clipName);
    void StopAudio(const Clip& clip);
    void RemoveSoundObj(const Sound& obj);
    void RemoveAudioByid(int id);
    void ClearSoundEffect();

    /// Turns everything that plays down to nothing.
    void Pause() { SetVolumes(0); }
    /// Turns it all up to full volume, whatever it had before.
    void Resume() { SetVolumes(1); }

private:
    struct Effect {
        Sound object;
        engine::Ref<engine::AudioSource> source;
        std::optional<int> id;
        Zol::RyTimer::Handle release;
    };

    void WhenDestroyed() override;

    bool CanPlay() const { return m_muteAudioFx && m_soundEffectTemplate; }
    Sound StartNamed(const std::string& clipName, float volume, bool isLoop, std::optional<int> id);
    Sound Start(const Clip& clip, float volume, bool isLoop, std::optional<int> id);
    template <class Condition>
    void ReleaseIf(Condition condition);
    void SetVolumes(float volume);

    engine::Ref<engine::AudioSource> m_audioSourceBg;
    engine::Shared<engine::Template> m_soundEffectTemplate;
    bool m_muteAudioFx = false;  ///< True means that effects are on.
    std::vector<Effect> m_effects;
    std::map<std::string, Clip> m_musicDic;
};
