/*
 * Runs the start-up chain from AppIniter::StartGame and checks which services are ready at each
 * overridden step. The fixture is itself the set of steps: each noted step asks Progress what has
 * come up since the previous note and stores the answer. The stored list therefore fixes both the
 * order of the steps and the readiness of the services between them.
 */
#include <filesystem>
#include <set>

#include "engine/content/zip_writer.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "framework/core/app_initer.h"
#include "framework/core/runloop.h"
#include "framework/core/startup_steps.h"
#include "framework/core/ui_root_2d.h"
#include "framework/data/data_json.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/path_helper.h"
#include "framework/http/reachability.h"
#include "support/world_test.h"

namespace {

using engine::Application;
using engine::SceneObject;
using testing::ElementsAre;

/// What the chain has brought up since the last call.
class Progress {
public:
    // All facts are evaluated first and then reported in table order, so the order of names within
    // one answer says nothing about which came up first. A fact is reported once and remembered,
    // even if it later stops holding.
    std::string News() {
        const std::pair<const char*, bool> facts[] = {
            {"version", !AppIniter::VERSION.empty()},
            {"paths", !PathHelper::GetSearchPath().empty()},
            {"log", std::filesystem::exists(PathHelper::DataPath() + "logs")},
            {"rate", Application::TargetFrameRate() == 30},
            {"runloop", !engine::SceneManager::Current().FindComponents<Zol::Runloop>().empty()},
            {"database", static_cast<bool>(DataSqlite::DB())},
            {"tables", static_cast<bool>(DataJson::DS())},
            {"name", AppIniter::Instance()->Owner().Name() == "AppIniter"},
            {"reachability", static_cast<bool>(Reachability::Registered())},
            {"awake", !engine::Screen::MaySleep()},
        };
        std::string news;
        for (const auto& [name, holds] : facts) {
            if (holds && m_told.insert(name).second) news.append(" ").append(name);
        }
        return news;
    }

private:
    std::set<std::string> m_told;
};

// Deriving from StartupSteps is enough to have these overrides used; nothing hands the fixture to
// AppIniter.
class StartupTest : public support::WorldTest, public StartupSteps {
protected:
    StartupTest() {
        // Set before PackagePath is asked for, so the archive is written under the name that
        // start-up will look for.
        setenv("STOCKADE_PACKAGE", "game.pkg", 1);
        // The database in the package is an empty file, which SQLite opens as a database without
        // tables.
        engine::ZipWriter package;
        package.AddFile("assets/Settings/config.db", {});
        engine::WriteFile(Application::PackagePath(), package.Finish());
        SceneObject& ui = SceneObject::Create("UI");
        // The UI root looks its layers up by name, so all four are present here.
        for (const char* layer : {"LowLayer", "MidLayer", "HighLayer", "HighestLayer"}) {
            SceneObject::Create(layer, &ui.GetTransform());
        }
        ui.AddComponent<Zol::UIRoot2d>();
    }

    void Note(const std::string& step) { steps.push_back(step + ":" + progress.News()); }

    std::string SdkLanguage() override {
        Note("language");
        return "pt_BR";
    }
    void AddAssetManagers(SceneObject&) override { Note("managers"); }
    void InitializeAssets() override { Note("assets"); }
    void EnterScripts() override {
        // Noted before the failure, so the step is on record and its news is used up even when it
        // throws.
        Note("scripts");
        if (scriptsFail) throw engine::InvalidOperationError("no scripts");
    }
    // These steps serve a reload. They leave no note, so a call to them would not show up in the
    // list.
    void ResetManifestAsset(std::function<void()>) override {}
    void ReloadScripts() override {}
    void ResetSound() override {}

    Progress progress;
    std::vector<std::string> steps;
    bool scriptsFail = false;
};

TEST_F(StartupTest, EachServiceIsUpBeforeTheStepThatNeedsIt) {
    AppIniter::Instance()->StartGame();
    Note("end");
    // Text after a colon is what came up since the step before. For example, paths, log and frame
    // rate were ready when the managers were added, but not yet when the language was asked for.
    EXPECT_THAT(
        steps, ElementsAre("language: version", "managers: paths log rate", "assets: runloop database tables",
                           "scripts:", "end: name reachability awake"));
}

TEST_F(StartupTest, AStepThatFailsEndsTheChain) {
    scriptsFail = true;
    EXPECT_THROW(AppIniter::Instance()->StartGame(), engine::InvalidOperationError);
    // The scripts step has already collected everything up to the failure. No news now means that
    // the later services, such as reachability, were not started.
    EXPECT_EQ(progress.News(), "");
    EXPECT_EQ(AppIniter::Instance()->StartFailure(), "no scripts");
}

}  // namespace
