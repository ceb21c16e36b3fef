#include "bindings/areas.h"
#include "framework/core/event_buses.h"
#include "framework/core/event_ids.h"

namespace {

using Zol::CrossCtxEvtManager;

/// Picks one of a bus's two overloads.
template <class Callback>
constexpr auto Taking(bool (*operation)(std::string_view, const Callback&)) {
    return operation;
}

void BindBuses(engine::ScriptApi& api) {
    api.Namespace("CrossCtxEvtManager")
        .Function("AddEvtListener(id, listener)", &CrossCtxEvtManager::AddEvtListener)
        .Function("RemoveEvtListener(id, listener)", &CrossCtxEvtManager::RemoveEvtListener)
        .Function("PubEvt(id, argument)", &CrossCtxEvtManager::PubEvt)
        .Function("AddNoArgEvtListener(id, listener)", &CrossCtxEvtManager::AddNoArgEvtListener)
        .Function("RemoveNoArgEvtListener(id, listener)", &CrossCtxEvtManager::RemoveNoArgEvtListener)
        .Function("PubNoArgEvt(id)", &CrossCtxEvtManager::PubNoArgEvt);
    api.Namespace("GameCtxEvtManager")
        .Function("AddEvtListener(id, listener)",
                  Taking<Zol::ObjEvtCallback>(&GameCtxEvtManager::AddEvtListener))
        .Function("RemoveEvtListener(id, listener)",
                  Taking<Zol::ObjEvtCallback>(&GameCtxEvtManager::RemoveEvtListener))
        .Function("PubEvt(id, argument)", &GameCtxEvtManager::PubEvt);
}

void BindIds(engine::ScriptApi& api) {
    api.Namespace("CommonConst")
        .Variable("SPLITTER_LAYER", &CommonConst::SPLITTER_LAYER)
        .Variable("START_RELEASE", &CommonConst::START_RELEASE)
        .Variable("FINISH_RELEASE", &CommonConst::FINISH_RELEASE)
        .Variable("RELEASEING", &CommonConst::RELEASEING)
        .Variable("START_CHECK_UPDATE", &CommonConst::START_CHECK_UPDATE)
        .Variable("CHECK_UPDATE_FINISH", &CommonConst::CHECK_UPDATE_FINISH)
        .Variable("START_DOWNLOAD_META", &CommonConst::START_DOWNLOAD_META)
        .Variable("META_DOWNLOAD_FINISH", &CommonConst::META_DOWNLOAD_FINISH)
        .Variable("ENTER_GAME", &CommonConst::ENTER_GAME)
        .Variable("START_DOWNLOAD", &CommonConst::START_DOWNLOAD)
        .Variable("KEEP_DOWNLOAD", &CommonConst::KEEP_DOWNLOAD)
        .Variable("DOWNLOAD_SINGLE_PROGRESS", &CommonConst::DOWNLOAD_SINGLE_PROGRESS)
        .Variable("DOWNLOAD_FINISH", &CommonConst::DOWNLOAD_FINISH)
        .Variable("START_UNZIP", &CommonConst::START_UNZIP)
        .Variable("KEEP_UNZIP", &CommonConst::KEEP_UNZIP)
        .Variable("UNZIP_SINGLE_PROGRESS", &CommonConst::UNZIP_SINGLE_PROGRESS)
        .Variable("UNZIP_FINISH", &CommonConst::UNZIP_FINISH)
        .Variable("PREPARE_GAME", &CommonConst::PREPARE_GAME)
        .Variable("ON_MAP_STATE", &CommonConst::ON_MAP_STATE)
        .Variable("ON_ENTER_GAME", &CommonConst::ON_ENTER_GAME)
        .Variable("ON_LEVEL_LOADED", &CommonConst::ON_LEVEL_LOADED)
        .Variable("ON_MENU_PLAY", &CommonConst::ON_MENU_PLAY)
        .Variable("ON_MENU_COMPLETE", &CommonConst::ON_MENU_COMPLETE)
        .Variable("ON_START_PLAY", &CommonConst::ON_START_PLAY)
        .Variable("ON_WIN", &CommonConst::ON_WIN)
        .Variable("ON_LOSE", &CommonConst::ON_LOSE)
        .Variable("FIRST_INIT", &CommonConst::FIRST_INIT)
        .Variable("INIT_LEVEL", &CommonConst::INIT_LEVEL)
        .Variable("APPLICATION_QUIT", &CommonConst::APPLICATION_QUIT)
        .Variable("APPLICATION_FOCUS", &CommonConst::APPLICATION_FOCUS)
        .Variable("APPLICATION_PAUSE", &CommonConst::APPLICATION_PAUSE)
        .Variable("CLEAR_SOUND_EFFECT", &CommonConst::CLEAR_SOUND_EFFECT)
        .Variable("PAUSE_SOUND", &CommonConst::PAUSE_SOUND)
        .Variable("RESUME_SOUND", &CommonConst::RESUME_SOUND);
    api.Namespace("CrossConst")
        .Variable("SOUND_MUTE_VALUE", &CrossConst::SOUND_MUTE_VALUE)
        .Variable("SET_CHANNEL", &CrossConst::SET_CHANNEL)
        .Variable("SET_ANALYSIS_HTTP", &CrossConst::SET_ANALYSIS_HTTP)
        .Variable("SET_DIALOG_DATA", &CrossConst::SET_DIALOG_DATA)
        .Variable("IS_SHOW_DIALOG", &CrossConst::IS_SHOW_DIALOG)
        .Variable("LEVEL_START", &CrossConst::LEVEL_START)
        .Variable("REFRESH_COIN", &CrossConst::REFRESH_COIN)
        .Variable("REFRESH_WAVE_PROGRESS", &CrossConst::REFRESH_WAVE_PROGRESS)
        .Variable("REFRESH_WAVE_CD", &CrossConst::REFRESH_WAVE_CD)
        .Variable("LEVEL_RESULT", &CrossConst::LEVEL_RESULT);
}

}  // namespace

void BindEvents(engine::ScriptApi& api) {
    BindBuses(api);
    BindIds(api);
}
