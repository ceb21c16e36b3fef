/*
 * Plays one music track on the manager's own audio source and effects on pooled objects. An effect
 * enters through `Start`, which records it in `m_effects`, and leaves through `ReleaseIf`, which
 * the timers, the stop calls and the replacement by id share. Clips come from a cache that is
 * filled from the bundle or the built-in resources. `Init` must run first, because it fetches the
 * music source and the effect template.
 */
#include "gameplay/sound/sound_mgr.h"

#include "assets/loading/asset_bundle_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/built_in_resources.h"
#include "engine/core/console.h"
#include "framework/core/event_buses.h"
#include "framework/core/pool_manager.h"
#include "gameplay/util/scene_object_extention.h"

using namespace engine;
using Zol::MainCtxEvtManager;
using Zol::PoolManager;

namespace {

const std::string kBundle = "Audio";

/// The reference is never given back. A level that runs on its own has no loader, and so no bundle.
template <class T>
Shared<T> LoadForGood(const std::string& name) {
    if (!AssetBundleManager::Instance()) return nullptr;
    const AssetHandle handle = AssetBundleManager::LoadResource<T>(kBundle, name);
    return handle ? handle->As<T>() : nullptr;
}

}  // namespace

void SoundMgr::Init() {
    MainCtxEvtManager::AddEvtListener(CommonConst::PAUSE_SOUND, Zol::EvtCallback(this, &SoundMgr::Pause));
    MainCtxEvtManager::AddEvtListener(CommonConst::RESUME_SOUND, Zol::EvtCallback(this, &SoundMgr::Resume));
    m_audioSourceBg = GetComponent<AudioSource>();
    Reset();
}

void SoundMgr::WhenDestroyed() {
    MainCtxEvtManager::RemoveEvtListener(CommonConst::PAUSE_SOUND, Zol::EvtCallback(this, &SoundMgr::Pause));
    MainCtxEvtManager::RemoveEvtListener(CommonConst::RESUME_SOUND,
                                         Zol::EvtCallback(this, &SoundMgr::Resume));
}

void SoundMgr::Reset() {
    if (const auto loaded = LoadForGood<Template>("soundEffect")) m_soundEffectTemplate = loaded;
}

void SoundMgr::PreloadMusic(const std::string& name) {
    // `GetClip` has already stored a clip that it found, so this insertion matters only for a
    // missing one: the null it stores spares later calls the search.
    m_musicDic.emplace(name, GetClip(name));
}

SoundMgr::Clip SoundMgr::GetClip(const std::string& clipName) {
    if (const auto cached = m_musicDic.find(clipName); cached != m_musicDic.end()) return cached->second;
    Clip clip = LoadForGood<AudioClip>(clipName);
    // The built-in resources are asked only when the bundle has no such clip. A failure is not
    // stored here, so the next call searches again.
    if (!clip) clip = BuiltInResources::Load<AudioClip>(kBundle + "/" + clipName);
    if (clip) m_musicDic.emplace(clipName, clip);
    return clip;
}

void SoundMgr::PlayBackgroundMusic(bool isLoop, const std::string& clipName) {
    if (!m_audioSourceBg) return;
    AudioSource& source = *m_audioSourceBg;
    // The running track is not restarted, and a different `isLoop` is then not applied.
    if (source.Clip() && source.Clip()->Name() == clipName && source.IsPlaying()) return;
    source.Stop();
    source.SetLoop(isLoop);
    source.SetClip(GetClip(clipName));
    source.Play();
}

void SoundMgr::StopBackgroundMusic() {
    if (m_audioSourceBg) m_audioSourceBg->Stop();
}

void SoundMgr::TurnBgAudio(bool value) {
    if (m_audioSourceBg) m_audioSourceBg->SetMute(value);
}

SoundMgr::Sound SoundMgr::PlayAudio(const std::string& clipName, float volume, bool isLoop) {
    return StartNamed(clipName, volume, isLoop, std::nullopt);
}

SoundMgr::Sound SoundMgr::PlayAudio(const Clip& clip, float volume, bool isLoop) {
    return clip && CanPlay() ? Start(clip, volume, isLoop, std::nullopt) : nullptr;
}

SoundMgr::Sound SoundMgr::PlayAudioOnly(int id, const std::string& clipName, float volume, bool isLoop) {
    // The old loop ends even if effects are switched off and nothing takes its place.
    RemoveAudioByid(id);
    return StartNamed(clipName, volume, isLoop, id);
}

SoundMgr::Sound SoundMgr::PlayAudioOnly(int id, const Clip& clip, float volume, bool isLoop) {
    RemoveAudioByid(id);
    return clip && CanPlay() ? Start(clip, volume, isLoop, id) : nullptr;
}

SoundMgr::Sound SoundMgr::StartNamed(const std::string& clipName, float volume, bool isLoop,
                                     std::optional<int> id) {
    if (clipName.empty() || !CanPlay()) return nullptr;
    const Clip clip = GetClip(clipName);
    const Sound sound = Start(clip, volume, isLoop, id);
    // A missing clip is noticed only after the start, so the object must go back at once: without
    // a clip `Start` sets no timer for it. The caller gets a reference to an object that is
    // already released.
    if (!clip) {
        Console::Warning("声音文件 " + clipName + " 未找到");
        RemoveSoundObj(sound);
    }
    return sound;
}

SoundMgr::Sound SoundMgr::Start(const Clip& clip, float volume, bool isLoop, std::optional<int> id) {
    const Sound sound = PoolManager::Instance()->SpawnObject(m_soundEffectTemplate);
    SceneObjectExtention::CustomSetParent(sound->GetTransform(), &GetTransform(), true, false);
    AudioSource& source = *sound->GetComponent<AudioSource>();
    // A pooled object may still carry the settings of its last use, so loop, clip and volume are
    // set each time before playing.
    source.SetLoop(isLoop);
    source.SetClip(clip);
    source.SetVolume(volume);
    source.Play();

    // The effect is recorded before the timer starts, because the timer's handle is kept in it.
    Effect& effect = m_effects.emplace_back(Effect{sound, source, id, {}});
    if (clip && !isLoop) {
        // A second handle in the callback would make each sound allocate.
        const auto release = [sound] {
            // The manager is looked up when the timer ends, so nothing happens if it is gone by
            // then. A clip of 1.5 seconds is released after 1.5 seconds; loops run until they are
            // stopped.
            if (const Ref<SoundMgr> self = Registered()) self->RemoveSoundObj(sound);
        };
        Zol::RyTimer::In(clip->Length(), release, &effect.release);
    }
    return sound;
}

/// Also forgets the effects whose objects were destroyed.
template <class Condition>
void SoundMgr::ReleaseIf(Condition condition) {
    for (Effect& effect : m_effects) {
        // The condition is called only for effects with a live source, so it may use `source`
        // unchecked.
        if (effect.source && !condition(effect)) continue;
        // A timer left running would release the object during its next use from the pool.
        effect.release.Cancel();
        // The empty source marks the entry for removal, which waits until the loop is over.
        effect.source = nullptr;
        if (const auto pool = PoolManager::Registered()) pool->ReleaseObject(effect.object);
    }
    std::erase_if(m_effects, [](const Effect& effect) { return !effect.source; });
}

void SoundMgr::StopAudio(const std::string& clipName) {
    // A name that is not cached yet is loaded just to have a clip to compare with.
    if (!clipName.empty()) StopAudio(GetClip(clipName));
}

void SoundMgr::StopAudio(const Clip& clip) {
    ReleaseIf([&](const Effect& effect) { return !effect.id && effect.source->Clip() == clip; });
}

void SoundMgr::RemoveSoundObj(const Sound& obj) {
    ReleaseIf([&](const Effect& effect) { return effect.object == obj; });
}

void SoundMgr::RemoveAudioByid(int id) {
    // An effect without an id matches no number. One-shot sounds with this id play on until their
    // timer releases them.
    ReleaseIf([&](const Effect& effect) { return effect.id == id && effect.source->Loop(); });
}

void SoundMgr::ClearSoundEffect() {
    ReleaseIf([](const Effect&) { return true; });
}

void SoundMgr::SetVolumes(float volume) {
    if (m_audioSourceBg) m_audioSourceBg->SetVolume(volume);
    // Only the volume changes: playback and release timers run on, and an effect started later
    // uses its own volume.
    for (const Effect& effect : m_effects) {
        if (effect.source) effect.source->SetVolume(volume);
    }
}
