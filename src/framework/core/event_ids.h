#pragma once

/// The ids of the events of start-up, content update, the application's life and sound.
struct CommonConst {
    static constexpr const char* SPLITTER_LAYER = "Splitter";
    static constexpr const char* START_RELEASE = "startRelease";
    static constexpr const char* FINISH_RELEASE = "finishRelease";
    static constexpr const char* RELEASEING = "releasing";
    static constexpr const char* START_CHECK_UPDATE = "startCheckUpdate";
    static constexpr const char* CHECK_UPDATE_FINISH = "checkUpdateFinish";
    static constexpr const char* START_DOWNLOAD_META = "startDownloadMeta";
    static constexpr const char* META_DOWNLOAD_FINISH = "metaDownloadFinish";
    static constexpr const char* ENTER_GAME = "enterGame";
    static constexpr const char* START_DOWNLOAD = "startDownload";
    static constexpr const char* KEEP_DOWNLOAD = "keepDownload";
    static constexpr const char* DOWNLOAD_SINGLE_PROGRESS = "downloadSingleProgress";
    static constexpr const char* DOWNLOAD_FINISH = "downloadFinish";
    static constexpr const char* START_UNZIP = "startUnzip";
    static constexpr const char* KEEP_UNZIP = "keepUnzip";
    static constexpr const char* UNZIP_SINGLE_PROGRESS = "unzipSingleProgress";
    static constexpr const char* UNZIP_FINISH = "unzipFinish";
    static constexpr const char* PREPARE_GAME = "prepareGame";
    static constexpr const char* ON_MAP_STATE = "onMapState";
    static constexpr const char* ON_ENTER_GAME = "onEnterGame";
    static constexpr const char* ON_LEVEL_LOADED = "onLevelLoaded";
    static constexpr const char* ON_MENU_PLAY = "onMenuPlay";
    static constexpr const char* ON_MENU_COMPLETE = "onMenuComplete";
    static constexpr const char* ON_START_PLAY = "onStartPlay";
    static constexpr const char* ON_WIN = "onWin";
    static constexpr const char* ON_LOSE = "onLose";
    static constexpr const char* FIRST_INIT = "firstInit";
    static constexpr const char* INIT_LEVEL = "initLevel";
    static constexpr const char* APPLICATION_QUIT = "applicationQuit";
    static constexpr const char* APPLICATION_FOCUS = "applicationFocus";
    static constexpr const char* APPLICATION_PAUSE = "applicationPause";
    static constexpr const char* CLEAR_SOUND_EFFECT = "clearSoundEffect";
    static constexpr const char* PAUSE_SOUND = "pauseSound";
    static constexpr const char* RESUME_SOUND = "resumeSound";
};

/// The ids that the level and the settings use on `CrossCtxEvtManager`.
struct CrossConst {
    static constexpr const char* SOUND_MUTE_VALUE = "SoundMuteValue";
    static constexpr const char* SET_CHANNEL = "SetChannel";
    static constexpr const char* SET_ANALYSIS_HTTP = "SetAnalysisHttp";
    static constexpr const char* SET_DIALOG_DATA = "SetDialogData";
    static constexpr const char* IS_SHOW_DIALOG = "isShowDialog";
    static constexpr const char* LEVEL_START = "LevelStart";
    static constexpr const char* REFRESH_COIN = "RefreshCoin";
    static constexpr const char* REFRESH_WAVE_PROGRESS = "RefreshWaveProgress";
    static constexpr const char* REFRESH_WAVE_CD = "RefreshWaveCD";
    static constexpr const char* LEVEL_RESULT = "OpenResult";
};
