/*
 * Gives scripts access to the gameplay components for levels, animation, sound and cameras.
 * BindGameplay runs three local binders, and these register the classes by chaining calls on the
 * binder that ScriptApi hands back. The text beside a function pointer or lambda is its script
 * signature, with parameter names and defaults, so a default lives there and not in the C++
 * lambda. Entries after Statics() belong to the class instead of an object, which is how scripts
 * reach the shared Instance.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/render/camera.h"
#include "gameplay/camera/camera_fit.h"
#include "gameplay/camera/camera_shake.h"
#include "gameplay/characters/ani_wrapper.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/sound/sound_mgr.h"

using namespace engine;

namespace {

void BindLevel(ScriptApi& api) {
    api.Class<EnemyTeleporter, Component>("EnemyTeleporter")
        .Method("Clear", &EnemyTeleporter::Clear)
        .Method("AddEnemyBatch(interval, count)", &EnemyTeleporter::AddEnemyBatch)
        .Method("Begin", &EnemyTeleporter::Begin)
        .Statics()
        .Property("Instance", &EnemyTeleporter::Instance);

    using Callback = AniWrapper::Callback;
    // Play is registered twice under one name, and the second argument tells the forms apart:
    // Play("run", 0.5) supplies a time, Play("run", done) a callback. The lambdas spell out the
    // parameter types that choose the C++ overload.
    BindComponent<AniWrapper>(api, "AniWrapper")
        .Method("Play(state, completed = null)",
                [](AniWrapper& self, std::string_view state, const Callback& completed) {
                    self.Play(state, completed);
                })
        .Method("Play(state, normalizedTime, completed = null)",
                [](AniWrapper& self, std::string_view state, float time, const Callback& completed) {
                    self.Play(state, time, completed);
                })
        .Method("CrossFade(state, normalizedDuration, completed = null)",
                [](AniWrapper& self, std::string_view state, float duration, const Callback& completed) {
                    self.CrossFade(state, duration, completed);
                })
        .Method("GetCurAniName", &AniWrapper::GetCurAniName);
}

void BindSound(ScriptApi& api) {
    // Argument order differs between the two ways to play: PlayAudio("hit", 1, false) puts the
    // loop flag last, PlayBackgroundMusic(true, "theme") puts it first.
    api.Class<SoundMgr, Component>("SoundMgr")
        .Method("PlayAudio(clip, volume = 1, loop = false)",
                [](SoundMgr& self, const std::string& clip, float volume, bool loop) {
                    return self.PlayAudio(clip, volume, loop);
                })
        .Method("StopAudio(clip)", [](SoundMgr& self, const std::string& clip) { self.StopAudio(clip); })
        .Method("ClearSoundEffect", &SoundMgr::ClearSoundEffect)
        .Method("SetSoundEffect(on)", &SoundMgr::SetSoundEffect)
        .Method("PreloadMusic(clip)", &SoundMgr::PreloadMusic)
        .Method("PlayBackgroundMusic(loop, clip)", &SoundMgr::PlayBackgroundMusic)
        .Method("StopBackgroundMusic", &SoundMgr::StopBackgroundMusic)
        .Method("TurnBgAudio(mute)", &SoundMgr::TurnBgAudio)
        .Method("SetBackgroundEffect(on)", &SoundMgr::SetBackgroundEffect)
        .Method("Pause", &SoundMgr::Pause)
        .Method("Resume", &SoundMgr::Resume)
        .Statics()
        .Property("Instance", &SoundMgr::Instance);
}

void BindCameras(ScriptApi& api) {
    // isShake has one accessor and no setter, so scripts read it but cannot assign it.
    api.Class<CameraShake, Component>("CameraShake")
        .Property("isShake", &CameraShake::isShake)
        .Method("Shake(camera, level, duration)", &CameraShake::Shake)
        .Statics()
        .Property("Instance", &CameraShake::Instance);
    BindComponent<CameraSizeHandler>(api, "CameraSizeHandler")
        .Method("UpdateCameraSize", &CameraSizeHandler::UpdateCameraSize)
        .Method("UpdatePosition", &CameraSizeHandler::UpdatePosition);
}

}  // namespace

void BindGameplay(ScriptApi& api) {
    BindLevel(api);
    BindSound(api);
    BindCameras(api);
}
