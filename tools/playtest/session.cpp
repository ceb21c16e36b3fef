#include "playtest/session.h"

#include <atomic>
#include <cstdlib>

#include <fmt/core.h>

#include "app/game_runner.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/game_app.h"
#include "framework/core/log.h"
#include "playtest/level_record.h"
#include "playtest/win_bot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace playtest {
namespace {

constexpr int kFramesPerSecond = 30;
constexpr int kFramesPerShot = 4 * kFramesPerSecond;
constexpr int kFramesPerRound = 10 * 60 * kFramesPerSecond;
/// After the last result, for its screen to open.
constexpr int kClosingFrames = 2 * kFramesPerSecond;

/// The player's files for one run: the folder asked for, or else an empty one that is removed afterwards.
class DataFolder {
public:
    explicit DataFolder(const fs::path& wanted) {
        if (wanted.empty()) {
            m_temporary = fs::temp_directory_path() / "stockade-playtest-XXXXXX";
            if (!mkdtemp(m_temporary.data())) throw IoError("Cannot create " + m_temporary);
        }
        setenv("STOCKADE_DATA", wanted.empty() ? m_temporary.c_str() : fs::absolute(wanted).c_str(), 1);
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!m_temporary.empty()) fs::remove_all(m_temporary, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::string m_temporary;
};

/// Has a channel of the game's log count its lines, which the console does not take for errors.
template <class Channel>
void CountLines(Channel& channel, std::atomic<int>& count) {
    channel.write = [write = channel.write, &count](const auto&... message) {
        ++count;
        write(message...);
    };
}

/// What the scene names is looked for beside it, in the folder above, and in the project's content.
void LoadSceneSource(const fs::path& file) {
    const fs::path folder = fs::absolute(file).parent_path();
    const fs::path content = fs::read_symlink("/proc/self/exe").parent_path() / "../../content";
    FolderResolver resolver({folder, folder.parent_path(), content});
    const Shared<SceneFile> scene = resolver.Find<SceneFile>(file.filename().string());
    if (!scene) throw FileNotFoundError("There is no scene " + file.string());
    // Without the starter, a level does not wait for the scripts to begin its waves.
    DestroyNow(Zol::GameApp::Instance());
    SceneManager::Current().Load(*scene);
}

std::unique_ptr<Bot> MakeBot(BotKind kind) {
    if (kind == BotKind::None) return nullptr;
    return kind == BotKind::Win ? std::make_unique<WinBot>() : std::make_unique<Bot>();
}

class Session {
public:
    explicit Session(const Options& options)
        : m_options(options),
          m_game({options.render ? GameOptions::Display::Offscreen : GameOptions::Display::None,
                  options.scene.empty()}),
          m_bot(MakeBot(options.bot)) {
        // Once the game holds the player's folder, and before the scripts read it.
        if (options.level) Preferences::SetInt("level", *options.level);
        if (!options.shots.empty()) {
            fs::create_directories(options.shots);
            RenderSystem::Instance().drawsEveryFrame = false;
        }
        m_game.StepUntilStarted();
        Random::Shared().Seed(static_cast<uint64_t>(options.seed));
        if (!options.scene.empty()) LoadSceneSource(options.scene);
    }

    void Run() {
        const int64_t usual = m_bot ? int64_t{kFramesPerRound} * m_options.rounds : kFramesPerSecond;
        const int64_t limit = m_options.frames ? *m_options.frames : usual;
        while (m_frames < limit && m_record.ResultCount() < m_options.rounds) {
            if (m_bot) m_bot->Act();
            Step();
        }
        for (int i = 0; i < kClosingFrames && m_frames < limit; ++i) Step();
        SaveShot();
    }

    int Frames() const { return m_frames; }
    const LevelRecord& Record() const { return m_record; }

private:
    void Step() {
        m_game.Step();
        m_record.AddFrame();
        if (++m_frames % kFramesPerShot == 0) SaveShot();
    }

    void SaveShot() const {
        if (m_options.shots.empty()) return;
        RenderSystem::Instance().SaveScreenshot(m_options.shots / fmt::format("{:05}.png", m_frames));
    }

    const Options& m_options;
    GameRunner m_game;
    LevelRecord m_record;
    std::unique_ptr<Bot> m_bot;
    int m_frames = 0;
};

}  // namespace

std::string Play(const Options& options) {
    static std::atomic<int> loggedErrors = 0;
    CountLines(Log::Error, loggedErrors);
    CountLines(Log::ErrorFormat, loggedErrors);
    CountLines(Log::Exception, loggedErrors);
    const DataFolder data(options.data);
    if (!options.package.empty()) setenv("STOCKADE_PACKAGE", fs::absolute(options.package).c_str(), 1);

    std::optional<Session> session(std::in_place, options);
    session->Run();
    const std::string_view result = session->Record().LastResult();
    const uint64_t hash = session->Record().Hash();
    const int frames = session->Frames();
    // Errors while quitting count too.
    session.reset();
    return fmt::format("result={} frames={} errors={} hash={:016x}", result, frames,
                       Console::ErrorCount() + loggedErrors, hash);
}

}  // namespace playtest
