#include <numeric>

#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/ui_root_2d.h"
#include "gameplay/characters/ani_wrapper.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/sound/sound_mgr.h"
#include "gameplay/util/game_util.h"
#include "gameplay/util/scene_object_extention.h"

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

void Shuffle(ScriptIn list) {
    std::vector<size_t> order(list.Size());
    std::iota(order.begin(), order.end(), 0);
    GameUtil::Shuffle(order);
    list.Reorder(order);
}

void SendDataToServer(const std::string& url, const ScriptDictionary& fields) {
    TextMap texts = ToTextMap(fields);
    GameUtil::SendDataToServer(url, texts);
}

void BindUtilities(ScriptApi& api) {
    api.Namespace("GameUtil")
        .Function("IsMobile", &GameUtil::IsMobile)
        .Function("ApplicationQuit", &GameUtil::ApplicationQuit)
        .Function("SendDataToServer(url, fields)", &SendDataToServer)
        .Function("GetLineCount(count, columns)", &GameUtil::GetLineCount)
        .Function("Shuffle(list)", &Shuffle)
        .Function("RandomLevelNum(last, max)", &GameUtil::RandomLevelNum)
        .Function("ColorToHex(color)", &GameUtil::ColorToHex)
        .Function("SplitToIntArray(text)", &GameUtil::SplitToIntArray)
        .Function("IsPointerOverUIObject", &GameUtil::IsPointerOverUIObject)
        .Function("SetRectTransformSize(rect, size)", &GameUtil::SetRectTransformSize)
        .Function("ShowInUIRoot(rawPath, name, layer)", &GameUtil::ShowInUIRoot);
    api.Namespace("SceneObjectExtention")
        .Function("CustomSetActive(target, active)", &SceneObjectExtention::CustomSetActive)
        .Function("CustomSetParent(child, parent, reset, copy)", &SceneObjectExtention::CustomSetParent)
        .Function("SetLayer(target, layer, recursively)", &SceneObjectExtention::SetLayer);
}

}  // namespace

void BindGameplay(ScriptApi& api) {
    BindLevel(api);
    BindSound(api);
    BindUtilities(api);
}
