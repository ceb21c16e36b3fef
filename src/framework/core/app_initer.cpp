/*
 * Brings the game up in two steps and answers the application's focus, pause and quit events.
 * `StartGame` starts the services first, among them the language paths, the log, the worker
 * threads and the configuration, and then the UI root, the tween clock and the reachability check.
 * The language is settled before the configuration opens. After that, the configuration closes on
 * pausing and quitting and opens again on resuming, and each of the three events is published
 * through `CrossCtxEvtManager`.
 */
#include "framework/core/app_initer.h"

#include "engine/content/package_reader.h"
#include "engine/core/errors.h"
#include "engine/core/thread_pool.h"
#include "engine/motion/tween.h"
#include "engine/net/http_transport.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/core/runloop.h"
#include "framework/core/startup_steps.h"
#include "framework/core/ui_root_2d.h"
#include "framework/data/data_json.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/path_helper.h"
#include "framework/http/reachability.h"

using engine::Application;

namespace {

constexpr int kMaxWorkerThreads = 4;
constexpr int kFrameRate = 30;
constexpr float kReachabilityGap = 2;
// Stands for a preference that was never saved, so it must differ from every language type that
// may be stored.
constexpr int kNoStoredLanguage = -2;

void OpenConfiguration() {
    DataSqlite::InitFromSearchRoots();
    DataJson::Init();
}

void CloseConfiguration() {
    DataSqlite::Close();
    DataJson::Close();
}

// Gives the two outcomes that a stored choice or the SDK can lead to; `kZh_cn` comes from
// `AutoI18nPath` alone.
EnumI18nType BrazilianIf(bool condition) {
    return condition ? EnumI18nType::kBr : EnumI18nType::kDefault;
}

}  // namespace

std::string AppIniter::GAMEKEY = STOCKADE_GAME_KEY;

void AppIniter::StartGame() {
    try {
        StartServices();
        StartScreens();
    } catch (const std::exception& failure) {
        // Keeps the message and lets the failure travel on to the caller. Services that had
        // already started are not undone.
        m_startFailure = failure.what();
        throw;
    }
}

void AppIniter::StartServices() {
    VERSION = Application::Version();
    if (engine::PackageReader::IsPackagePath(PathHelper::AppContentPath())) {
        engine::PackageReader::Initialize(Application::PackagePath());
    }
    SetCurLanguage();
    Log::Init(true, true);
    engine::ThreadPool::Shared().SetMaxThreads(kMaxWorkerThreads);
    Application::SetTargetFrameRate(kFrameRate);
    StartupSteps::Current().AddAssetManagers(Owner());
    Zol::Runloop::Instance();
    OpenConfiguration();
}

void AppIniter::StartScreens() {
    const engine::Ref<Zol::UIRoot2d> uiRoot = Zol::UIRoot2d::Instance();
    // Thrown before the other steps, so a scene without the root fails with a message that names
    // the cause.
    if (!uiRoot) throw engine::InvalidOperationError("The scene \"init\" has no UI root (UIRoot2d)");
    uiRoot->InitUIRoot();
    Owner().SetName("AppIniter");
    engine::Tweens::SetDefaultClock(engine::TweenClock::FixedStep);
    Reachability::Instance()->Init(kReachabilityGap);
    engine::Screen::SetMaySleep(false);
}

// The first source with an answer decides: the stored preference, then the SDK, then the system's
// language.
void AppIniter::SetCurLanguage() {
    const int stored = engine::Preferences::GetInt("CUR_LANGUAGE_TYPE", kNoStoredLanguage);
    if (stored != kNoStoredLanguage) {
        return SetI18nPath(BrazilianIf(stored == static_cast<int>(EnumI18nType::kBr)));
    }
    const std::string sdkLanguage = StartupSteps::Current().SdkLanguage();
    if (sdkLanguage.empty()) return AutoI18nPath();
    // The match is exact, so a plain `pt` from the SDK gives the default, whereas the system's
    // Portuguese gives `kBr`.
    SetI18nPath(BrazilianIf(sdkLanguage == "pt_BR"));
}

void AppIniter::AutoI18nPath() {
    switch (Application::Language()) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
        case engine::SystemLanguage::ChineseTraditional: return SetI18nPath(EnumI18nType::kZh_cn);
        case engine::SystemLanguage::Portuguese: return SetI18nPath(EnumI18nType::kBr);
        default: return SetI18nPath(EnumI18nType::kDefault);
    }
}

void AppIniter::SetI18nPath(EnumI18nType type) {
    // A language that does not exist falls back to the default, so `PathHelper` is initialised
    // whatever was chosen.
    PathHelper::Init(PathHelper::IsLangExist(type) ? type : EnumI18nType::kDefault);
}

void AppIniter::WhenFocusChanged(bool focused) {
    Zol::CrossCtxEvtManager::PubEvt(CommonConst::APPLICATION_FOCUS, focused);
}

void AppIniter::WhenPauseChanged(bool paused) {
    Zol::CrossCtxEvtManager::PubEvt(CommonConst::APPLICATION_PAUSE, paused);
    // On pausing, the event above is published while the configuration is still open. Quitting
    // while paused calls the closing functions a second time, with no opening between.
    paused ? CloseConfiguration() : OpenConfiguration();
}

void AppIniter::WhenQuitting() {
    PathHelper::PurgeCachedEntries();
    Zol::CrossCtxEvtManager::PubNoArgEvt(CommonConst::APPLICATION_QUIT);
    CloseConfiguration();
    // While the run loop lives, so that no script's callback is let go of on the transport's thread.
    if (auto* transport = engine::World::Current().Find<engine::HttpTransport>()) transport->Stop();
}
