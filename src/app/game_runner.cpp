/*
 * Builds the game, drives it frame by frame and takes it down again. `Run` first hurries through
 * loading without pacing, then lets a `FramePacer` time each `Step`. A step takes in the window's
 * events, advances the world, presents the picture and turns a failed start into an exception,
 * which leaves through `Run`. The order of the members matters: the folders are held before the
 * content opens, and the world is destroyed before the steps, the window and the content it was
 * built on.
 */
#include "app/game_runner.h"

#include <filesystem>
#include <thread>

#include "app/frame_pacer.h"
#include "app/register_types.h"
#include "assets/loading/loading_manager.h"
#include "assets/update/update_center.h"
#include "engine/audio/audio_device.h"
#include "engine/content/built_in_resources.h"
#include "engine/content/package_reader.h"
#include "engine/core/thread_pool.h"
#include "engine/net/http_transport.h"
#include "engine/platform/application.h"
#include "engine/platform/vibrator.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "framework/core/app_initer.h"
#include "framework/data/path_helper.h"

using engine::Application;
using engine::BuiltInResources;
using engine::Font;
using engine::Notices;
using engine::Shared;
using engine::WindowEvent;

namespace {

/// For the frames before the start-up chain sets the target.
constexpr int kStartFrameRate = 30;

using Clock = FramePacer::Clock;
/// A start that takes longer goes on behind the loading screen.
constexpr std::chrono::milliseconds kLongestHurry{500};
/// Between the frames that only wait for the release of the content.
constexpr std::chrono::milliseconds kWorkerPause{1};

std::unique_ptr<engine::Window> OpenWindow(const GameOptions& options) {
    // With no window, `Step` neither polls events nor presents.
    if (options.display == GameOptions::Display::None) return nullptr;
    return std::make_unique<engine::Window>(
        engine::WindowOptions{.title = "Stockade",
                              .width = options.width,
                              .height = options.height,
                              .offscreen = options.display == GameOptions::Display::Offscreen});
}

// Throws instead of answering null, so callers may dereference the result at once.
template <class T>
Shared<T> LoadBuiltIn(const std::string& name) {
    if (Shared<T> resource = BuiltInResources::LoadFile<T>(name)) return resource;
    throw engine::ContentError(Application::PackagePath(), name, "it is missing or damaged");
}

/// Without the "/" at its end, so that the paths below it compare alike.
std::filesystem::path FolderPath(const std::string& folder) {
    // "saves/" has no file name after its last slash, so its parent path, "saves", is taken;
    // "saves" stays as it is.
    const std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

/// Two copies at work on one folder would undo each other's updates.
std::vector<engine::FolderHold> HoldFolders() {
    const std::filesystem::path persistent = FolderPath(Application::PersistentFolder());
    const std::filesystem::path data = FolderPath(PathHelper::DataPath());
    // From "/p" to "/p/data" this is "data", and to "/p" itself it is ".": one hold covers both.
    // To "/d" it is "../d", so that folder needs a hold of its own. It is empty when no relative
    // path can be formed, which also counts as elsewhere.
    const std::filesystem::path fromPersistent = data.lexically_relative(persistent);
    std::vector<std::filesystem::path> folders{persistent};
    if (fromPersistent.empty() || *fromPersistent.begin() == "..") folders.push_back(data);

    // If the second folder is in use, the exception destroys this vector and with it the hold on
    // the first.
    std::vector<engine::FolderHold> holds;
    for (const std::filesystem::path& folder : folders) {
        try {
            holds.emplace_back(folder.string());
        } catch (const engine::FolderInUseError& used) {
            throw engine::FolderInUseError(used.Folder(),
                                           "Another copy of the game is using " + used.Folder());
        }
    }
    return holds;
}

Shared<engine::SceneFile> FindScene(std::string_view name) {
    return std::dynamic_pointer_cast<engine::SceneFile>(
        engine::AssetBundle::LoadFromAny(std::string(name) + ".scene.json"));
}

}  // namespace

// The types come first, because the resource formats have to be known before the package's content
// can be loaded.
GameRunner::BuiltInContent::BuiltInContent() {
    RegisterAllTypes();
    BuiltInResources::Open(Application::PackagePath());
    Font::SetDefault(LoadBuiltIn<Font>("default.font.json"));
    // This uses `LoadFile` directly, so a missing fallback font gives null when it is first needed
    // instead of stopping the start.
    Font::LoadFallbackWhenNeeded([] { return BuiltInResources::LoadFile<Font>("fallback.font.json"); });
    // Without it nothing would ever start, or fail to.
    LoadBuiltIn<engine::SceneFile>("init.scene.json");
}

// Lets go of the fonts before the package they came from is closed.
GameRunner::BuiltInContent::~BuiltInContent() {
    Font::SetDefault(nullptr);
    Font::SetFallback(nullptr);
    BuiltInResources::Close();
    engine::PackageReader::Close();
}

// `m_builtIn` is not listed but is still built between the folders and the window, since members
// follow the order of their declaration. A folder in use therefore throws before any content is
// opened.
GameRunner::GameRunner(const GameOptions& options)
    : m_folders(HoldFolders()), m_window(OpenWindow(options)), m_steps(options.runScripts) {
    if (options.display == GameOptions::Display::Window) {
        engine::AudioDevice::Current().Open();
        engine::Vibrator::Install(engine::Vibrator::OpenHaptic());
    }
    Application::SetTargetFrameRate(kStartFrameRate);
    // Set before the first scene is loaded, so that it is in place for whatever scene is asked for
    // by name later.
    engine::SceneManager::Current().SetSource(FindScene);
    engine::SceneManager::Current().Load(*LoadBuiltIn<engine::SceneFile>("first.scene.json"));
}

// This body runs before any member is destroyed, so the world can still be searched for its
// transport.
GameRunner::~GameRunner() {
    Notices::Quitting();
    engine::Vibrator::Install(nullptr);
    if (auto* transport = m_world.Find<engine::HttpTransport>()) transport->Stop();
    engine::ThreadPool::Shared().Shutdown();
    UpdateCenter::DestroyInstance();
}

bool GameRunner::IsLoading() const {
    return !m_steps.HasStarted() || LoadingManager::Instance()->IsSwitching();
}

// Loading takes a dozen frames that each do one step of it. Paced and drawn, they would double its time.
void GameRunner::HurryThroughLoading() {
    auto& renderer = m_world.Get<engine::RenderSystem>();
    // `Step` reads this flag too and skips `Present` while it is off.
    renderer.drawsEveryFrame = false;
    const Clock::time_point start = Clock::now();
    // The loop ends when loading is over, when the window is minimised, when the game is asked to
    // quit or after 500 ms, whichever comes first. Each step covers 0 seconds, so hurrying moves
    // no game time.
    while (IsLoading() && !m_paused && !Application::IsQuitRequested() &&
           Clock::now() - start < kLongestHurry) {
        Step(0);
        if (!m_steps.HasStarted()) std::this_thread::sleep_for(kWorkerPause);
    }
    renderer.drawsEveryFrame = true;
}

void GameRunner::Run() {
    // Made before the hurry, so the first paced frame covers the time spent there: after 400 ms at
    // a rate of 30 it is due at once and lasts 0.4 s.
    FramePacer pacer(Clock::now());
    HurryThroughLoading();
    while (!Application::IsQuitRequested()) {
        const FramePacer::Frame frame = pacer.Next(Clock::now(), Application::TargetFrameRate());
        std::this_thread::sleep_until(frame.due);
        Step(frame.seconds);
    }
}

void GameRunner::Step(float seconds) {
    // Events are handled before the check for a pause, because only a `Restored` event ends the
    // pause.
    if (m_window) {
        for (const WindowEvent event : m_window->PollEvents()) Handle(event);
    }
    if (m_paused) return;
    // The clocks stand until the game starts, so that a run is the same however long the release took.
    m_world.Step(m_steps.HasStarted() ? seconds : 0);
    if (m_window && m_world.Get<engine::RenderSystem>().drawsEveryFrame) m_window->Present();

    // Checked after the world has stepped, so a failure in this frame is thrown by the same call.
    const engine::Ref<AppIniter> initer = AppIniter::Registered();
    if (initer && initer->StartFailure()) throw engine::InvalidOperationError(*initer->StartFailure());
    // Without them the window would stay empty for ever.
    if (m_steps.LacksScripts()) throw engine::InvalidOperationError("The scripts could not be loaded");
}

// Waits for the workers between steps instead of sleeping for a fixed time. A failed start ends
// the loop through the exception from `Step`.
void GameRunner::StepUntilStarted() {
    while (!m_steps.HasStarted()) {
        engine::ThreadPool::Shared().WaitUntilIdle();
        Step();
    }
}

void GameRunner::Handle(WindowEvent event) {
    switch (event) {
        case WindowEvent::FocusGained: return Notices::FocusChanged(true);
        case WindowEvent::FocusLost: return Notices::FocusChanged(false);
        case WindowEvent::Minimised: return SetPaused(true);
        case WindowEvent::Restored: return SetPaused(false);
        // This only makes the request; `Run` sees it before its next frame.
        case WindowEvent::CloseRequested: return Application::Quit();
    }
}

void GameRunner::SetPaused(bool paused) {
    // Compares the old state with the new one, so two `Minimised` events in a row send a single
    // notice.
    if (std::exchange(m_paused, paused) != paused) Notices::PauseChanged(paused);
}
