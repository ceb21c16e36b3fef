/*
 * Starts the real game from its packed content and checks the way from launch to play: the start
 * chain, the language, lifecycle notices, folder locks, repeated loading and input through a real
 * window. Startup gives each test a copy of the package that it is free to overwrite. Start builds
 * the runner and steps it until it has started, and StepUntil carries it on to a later state;
 * refusals to start are tested on the program in a process of its own. The remaining tests run the
 * pack tool on the content folder and drive FramePacer with made-up times.
 */
#include <csignal>

#include <fmt/core.h>

#include "app/frame_pacer.h"
#include "app/game_runner.h"
#include "assets/loading/asset_bundle_manager.h"
#include "assets/loading/assets.h"
#include "assets/loading/bundles.h"
#include "assets/loading/loading_manager.h"
#include "engine/content/package_reader.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/gl_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "framework/core/app_initer.h"
#include "framework/core/event_buses.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/path_helper.h"
#include "support/allocation_count.h"
#include "support/program.h"
#include "support/world_test.h"
#include "widgets/richtext/tools.h"

// With a real window SDL looks for the desktop's message bus, whose library keeps a table until exit.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its name, so it needs C linkage and a place outside the
    // unnamed namespace. Leaks whose stack does not pass through this library are still reported.
    return "leak:libdbus-1";
}

namespace {

using namespace support;
using namespace testing;
using Display = GameOptions::Display;
using engine::SceneManager;
using Zol::CrossCtxEvtManager;

// The game stays empty until a test fills it, so that files, environment and profile can be set up
// first.
class Startup : public Test {
protected:
    Startup() {
        // copy_file throws if the target exists, so every test needs a working folder without a
        // package in it.
        std::filesystem::copy_file(BuildFolder() / "stockade.pkg", "stockade.pkg");
        setenv("STOCKADE_PACKAGE", "stockade.pkg", 1);
    }

    void Start(Display display = Display::None, bool runScripts = false) {
        // emplace destroys a game that is already held before it builds the next, so the old one
        // has let go of its folders by then.
        game.emplace(GameOptions{display, runScripts});
        game->StepUntilStarted();
    }

    void StepUntil(const std::function<bool()>& done) {
        // Gives up after 6000 frames. The assertion then leaves only this helper, and the calling
        // test goes on.
        for (int frame = 0; frame < 6000 && !done(); ++frame) game->Step();
        ASSERT_TRUE(done());
    }

    /// Replaces, or adds, an entry of an archive.
    static std::string With(const std::string& archive, const std::string& name, const std::string& text) {
        engine::ZipReader zip(engine::ToBytes(archive), "archive");
        // The new text goes in first and an old entry of that name is skipped below, so the name
        // occurs once whether or not the archive had it.
        std::vector<std::pair<std::string, std::string>> entries{{name, text}};
        for (const engine::ZipEntry& entry : zip.Entries()) {
            if (entry.name != name) entries.emplace_back(entry.name, engine::AsText(zip.ReadAll(entry)));
        }
        return ZipOf(entries);
    }

    // Declared before the game and so destroyed after it, which keeps the capture in place during
    // shutdown.
    ConsoleCapture console;
    std::optional<GameRunner> game;
};

TEST_F(Startup, TheChainRunsFromThePackageEvenOverAnOlderBuildsContent) {
    // Version -1 is below that of any package built here, and the text in patch.ry is no archive,
    // so a start that kept these files would have no scripts to run.
    WriteText(PathHelper::DataPath() + "meta.json", R"({"version": -1, "files": {}})");
    WriteText(PathHelper::DataPath() + "AssetBundles/Android/patch.ry", "of an older build");
    Start(Display::None, true);
    // The test sends no input: the scripts, which are switched on here, must reach this scene by
    // themselves.
    StepUntil([] { return SceneManager::Current().ActiveScene().Name() == "level"; });

    EXPECT_THAT(console.TakeErrors(), IsEmpty());
    // The pattern demands the stages in this order, not just their presence.
    EXPECT_THAT(ReadFolder(PathHelper::DataPath() + "logs").begin()->second,
                AllOf(ContainsRegex("Sqlite open.*InitUIRoot.*AssetBundleManager.Initialize.*Hotfix load"),
                      Not(HasSubstr("ERROR"))));
    EXPECT_EQ(AppIniter::Instance()->Owner().Name(), "AppIniter");
    EXPECT_EQ(AppIniter::VERSION, engine::Application::Version());
    EXPECT_THAT(AppIniter::GAMEKEY, MatchesRegex("[0-9][0-9]_[0-9]_[0-9]"));
    EXPECT_FALSE(engine::Screen::MaySleep());
}

TEST_F(Startup, TheLanguageIsTheStoredOneElseTheSystemsIfThePackageHasIt) {
    const std::string languages = "assets/AssetBundles/Android/assets/bundleediting/ext/";
    Start();
    // Clears the preferences on each call, so a choice stored by one case cannot decide the next.
    const auto chosen = [](const char* locale, std::optional<int> stored) {
        setenv("LC_ALL", locale, 1);
        engine::Preferences::DeleteAll();
        if (stored) engine::Preferences::SetInt("CUR_LANGUAGE_TYPE", *stored);
        AppIniter::Instance()->SetCurLanguage();
        return PathHelper::GetCurLangPath();
    };
    WriteText("stockade.pkg", ZipOf({{languages + "br/a", ""}, {languages + "zh-cn/a", ""}}));
    // Closes the package opened by Start, so that the rewritten file is the one searched for
    // languages.
    engine::PackageReader::Close();
    EXPECT_EQ(chosen("pt_BR", {}), "Br/");
    // The region need not match: zh_TW gets zh-cn, while German has no folder at all and falls
    // back to the default.
    EXPECT_EQ(chosen("zh_TW", {}), "Zh-cn/");
    EXPECT_EQ(chosen("de_DE", {}), "Default/");
    // A stored choice outranks the system's: 0 gives the default although the package has zh-cn.
    EXPECT_EQ(chosen("zh_CN", 0), "Default/");
    EXPECT_EQ(chosen("zh_CN", 5), "Br/");
    WriteText("stockade.pkg", ZipOf({{languages + "zh-cn/a", ""}}));
    engine::PackageReader::Close();
    // Portuguese worked above, but this package has no br folder any more.
    EXPECT_EQ(chosen("pt_BR", {}), "Default/");
}

TEST_F(Startup, TheLifecycleIsPublishedBeforeTheDatabaseClosesOrOpens) {
    Start();
    std::vector<std::string> heard;
    const auto hear = [&](const std::string& what) {
        // Reads the database state at the moment of the notice, which is what shows the order of
        // the two.
        heard.push_back(what + (DataSqlite::DB() ? " open" : " closed"));
    };
    for (const std::string id : {"applicationFocus", "applicationPause"}) {
        CrossCtxEvtManager::AddEvtListener(
            id, [=](const engine::Value& state) { hear(id + " " + state.ToString()); });
    }
    CrossCtxEvtManager::AddNoArgEvtListener("applicationQuit", [&] { hear("quit"); });
    engine::Notices::FocusChanged(false);
    // Listeners hear of the pause while the database is still open, and of the return while it is
    // still closed. Swapping notice and database work on either side would change the expected
    // list.
    engine::Notices::PauseChanged(true);
    engine::Notices::PauseChanged(false);
    game.reset();
    hear("end");
    EXPECT_THAT(heard, ElementsAre("applicationFocus False open", "applicationPause True open",
                                   "applicationPause False closed", "quit open", "end closed"));
}

TEST_F(Startup, TheRichTextRegistryIsLoadedOnceAsSoonAsItCanBe) {
    // Before the start a lookup has to give null rather than fail.
    EXPECT_EQ(QEL::Tools::GetSprite("star"), nullptr);
    Start();
    EXPECT_NE(QEL::Tools::GetSprite("star"), nullptr);
    EXPECT_NE(QEL::Tools::GetCartoon("1"), nullptr);
    EXPECT_EQ(QEL::Tools::GetFont("default"), engine::Font::Default());
    // A second load of the same asset would raise this count.
    EXPECT_EQ(AssetBundleManager::GetAsset("Emoji", "SymbolTextInit")->references, 1);
}

TEST_F(Startup, WhatKeepsTheProgramFromStartingIsToldInOneLine) {
    const std::string whole = ReadText("stockade.pkg");
    std::string flipped = whole;
    // Flipping one bit keeps the size and the layout, so only a check of the contents can notice
    // it. The index needs a package of at least 100000 bytes.
    flipped[whole.size() - 100000] ^= 1;
    const auto expectRefusal = [](const std::string& environment, const std::string& reason) {
        const Outcome outcome = RunProgram("stockade", "", environment);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output,
                    AllOf(MatchesRegex("Stockade cannot start: [^\n]*\n"), HasSubstr(reason)));
    };
    // Unsetting WAYLAND_DISPLAY is not enough, as clients then try a default socket in the runtime
    // folder; the root folder has none.
    expectRefusal("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/", "display");
    expectRefusal("STOCKADE_PACKAGE=none.pkg", "none.pkg");
    // In turn: an empty file, a first half that lacks the zip directory at the end, a single wrong
    // bit, and a sound archive without the game's content.
    for (const std::string& damaged :
         {std::string(), whole.substr(0, whole.size() / 2), flipped, ZipOf({{"a", ""}})}) {
        WriteText("stockade.pkg", damaged);
        expectRefusal("", "stockade.pkg");
    }
}

TEST_F(Startup, TheGameHoldsItsFoldersWhileItLivesAndStartsOnNoneThatAnotherHolds) {
    using engine::Application;
    using engine::FolderHold;
    using engine::FolderInUseError;
    for (const engine::Profile profile : {engine::Profile::Phone, engine::Profile::Desktop}) {
        Application::SetProfile(profile);
        // On a phone the data folder lies inside the player's folder.
        std::vector<std::string> folders{Application::PersistentFolder()};
        if (profile == engine::Profile::Desktop)
            folders.push_back(Application::DataFolder() + "/ryframework");
        // Before its first step, which would make a desktop look for content that this package lacks.
        game.emplace(GameOptions{.display = Display::None});
        // The running game must hold every one of its folders, so a second hold on each has to
        // fail.
        for (const std::string& folder : folders)
            EXPECT_THROW(FolderHold{folder}, FolderInUseError) << folder;
        game.reset();

        for (const std::string& folder : folders) {
            const FolderHold held(folder);
            // Listed after the hold is taken, so a file made by the hold itself is in both
            // listings and only traces of the refused start would differ.
            const std::vector<std::string> before = ListingOf(folder);
            EXPECT_THAT(
                [] { GameRunner(GameOptions{.display = Display::None}); },
                ThrowsMessage<FolderInUseError>(StrEq("Another copy of the game is using " + folder)));
            EXPECT_EQ(ListingOf(folder), before);
        }
    }
}

TEST_F(Startup, AStartWithoutItsManifestsItsScriptsOrAUiRootFails) {
    const std::string whole = ReadText("stockade.pkg");
    // This entry is an archive inside the package, so the last case replaces a scene in it first
    // and then puts the whole back.
    const std::string builtIn(engine::AsText(
        engine::PackageReader::ReadFile(engine::PackageReader::PathOf("stockade.pkg", "bin/builtin.ry"))));
    const char* bare = R"({"version": 1, "objects": [{"name": "App", "components": {"GameStart": {}}}]})";
    const std::array<std::string, 3> cases[] = {
        {"assets/AssetBundles/Android/Android", "damaged", "bundle manifest not exist."},
        {"assets/AssetBundles/Android/patch.ry", "damaged", "scripts"},
        {"assets/bin/builtin.ry", With(builtIn, "scenes/init.scene.json", bare), "no UI root"},
    };
    for (const auto& [name, text, reason] : cases) {
        // Content stored by the case before could otherwise stand in for the entry that is damaged
        // now.
        std::filesystem::remove_all("data");
        // Built from the whole package each time, so a case has one fault and not those of earlier
        // cases.
        WriteText("stockade.pkg", With(whole, name, text));
        const Outcome outcome = RunProgram("stockade");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, ContainsRegex("Stockade cannot start: [^\n]*" + reason));
    }
}

TEST_F(Startup, AHundredLoadsAndSwitchesLeaveNothingBehind) {
    Start(Display::Offscreen);
    // Drops every line, so that stored output does not count as growth of the heap.
    engine::Console::SetSink([](engine::ConsoleLevel, std::string_view) {});
    engine::RenderSystem::Instance().drawsEveryFrame = false;
    engine::RenderSystem::Instance().antiAliasing = false;
    engine::Screen::SetSize(75, 133);
    const engine::Shared<engine::SceneFile> empty = std::make_shared<engine::SceneFile>();
    const auto draw = [] {
        engine::RenderSystem::Instance().Draw();
        // The driver keeps memory for every frame that it has ever had under way at once.
        engine::RenderSystem::Instance().Finish();
    };
    // Loads a sound and a level, draws, lets both go and draws again. The eight steps give the
    // unload time to finish before anything is counted.
    const auto round = [&] {
        const AssetHandle click = AssetBundleManager::LoadResource<engine::Resource>("Audio", "click");
        LoadingManager::Instance()->LoadSceneByName("Level", "level", {}, {}, false, {});
        StepUntil([] { return SceneManager::Current().ActiveScene().Name() == "level"; });
        draw();
        click->Release();
        AssetBundleManager::StartUnload({}, {}, false);
        SceneManager::Current().Load(*empty);
        for (int frame = 0; frame < 8; ++frame) game->Step();
        draw();
        return std::tuple(Assets::assets.size(), engine::AssetBundle::Loaded().size(),
                          engine::GlObject::LiveCount(), engine::Object::LiveCount());
    };
    // Three rounds fill what is kept for good, and the fourth gives the counts that the next
    // hundred must match exactly.
    for (int warm = 0; warm < 3; ++warm) round();
    const auto before = round();
    const size_t memory = HeapInUse();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(round(), before) << "round " << i;
    EXPECT_FALSE(Bundles::bundles.contains("level.ry"));
    // The margin is 262144 bytes over 100 rounds, so a steady leak of about 2.6 KB a round fails
    // even if no counted object is left.
    EXPECT_LT(HeapInUse(), memory + 256 * 1024);
    EXPECT_EQ(engine::Console::ErrorCount(), 0);
}

/// An X server of the test's own.
class VirtualDisplay {
public:
    // The shell prints its process number and then becomes Xvfb through exec, so the number stays
    // right for the kill below. Xvfb picks a free display and prints it to the same pipe: "4242"
    // and "7" lead to DISPLAY ":7". If it cannot run, the second number is missing and the
    // constructor throws.
    VirtualDisplay()
        : m_server(
              popen("echo $$; exec Xvfb -displayfd 1 -screen 0 800x1400x24 -nolisten tcp 2>/dev/null", "r")) {
        int number = 0;
        if (std::fscanf(m_server, "%d %d", &m_process, &number) != 2)
            throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", fmt::format(":{}", number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualDisplay() {
        // pclose waits for the server to end, so without the signal it would block.
        kill(m_process, SIGTERM);
        pclose(m_server);
    }

private:
    FILE* m_server;
    pid_t m_process = 0;
};

TEST_F(Startup, RealMouseEventsReachAButtonInTheWindow) {
    // Declared before the runner, so the window closes before its server ends. The fixture's own
    // game would outlive this display.
    const VirtualDisplay display;
    GameRunner windowed({.display = Display::Window, .runScripts = false});
    windowed.StepUntilStarted();
    engine::FolderResolver resolver;
    // The anchors give the button the left quarter and the top quarter of the screen.
    const auto scene = engine::SceneFile::Read({"button", engine::AsBytes(R"({"version": 1, "objects": [
        {"name": "Screen", "components": {"Canvas": {}, "GraphicRaycaster": {}}, "children": [
            {"name": "Corner", "components": {
                "RectTransform": {"anchorMin": [0, 0.75], "anchorMax": [0.25, 1], "sizeDelta": 0},
                "Image": {}, "Button": {}}}]}]})"),
                                                resolver});
    SceneManager::Current().Load(*scene);
    int clicks = 0;
    engine::SceneObject::Find("Corner")->GetComponent<engine::Button>()->onClick.AddListener(
        [&] { ++clicks; });
    windowed.Step();

    // The first click lands outside the button and the second inside, 60 pixels from the window's
    // top left. Nothing steps the game meanwhile, so the events wait for the loop below.
    ASSERT_EQ(
        std::system("xdotool search --sync --name Stockade windowfocus --sync sleep 0.2 "
                    "mousemove --window %1 400 900 click 1 sleep 0.2 mousemove --window %1 60 60 click 1"),
        0);
    for (int frame = 0; frame < 600 && clicks == 0; ++frame) windowed.Step();
    // Five more frames would reveal a second click that arrives late.
    for (int frame = 0; frame < 5; ++frame) windowed.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(Pack, TheSameInputGivesTheSameBytes) {
    const std::string arguments =
        fmt::format("--content '{}/content' --out . --version auto", SourceFolder().string());
    // The changed time zone would show up in the bytes if local time got into the package.
    ASSERT_EQ(RunProgram("pack", arguments, "TZ=XXX-11").status, 0);
    // Compared inside EXPECT_TRUE, so a difference does not print whole binary files.
    EXPECT_TRUE(ReadText("stockade.pkg") == ReadText(BuildFolder() / "stockade.pkg"));
    EXPECT_TRUE(ReadFolder("update") == ReadFolder(BuildFolder() / "update"));
    EXPECT_THAT(RunProgram("pack", "--content").output, StartsWith("Usage"));
}

TEST(Pack, RefusesLootThatLacksItsPickupNamingTheFileAndTheEntry) {
    struct Fault {
        const char* file;
        const char* from;
        const char* to;
        const char* line;
    };
    const Fault faults[] = {
        {"templates/enemy.template.json", "templates/coin_heap", "templates/single_coin",
         R"(dropCoins[0]: "single_coin" has no PropsCoin, which kCoin needs)"},
        {"templates/autumn_tree.template.json", R"("dropType": "kCoin")", R"("dropType": "kSingleCoin")",
         R"(dropCoins[0]: "coin_heap" has no PropsSingleCoin, which kSingleCoin needs)"},
        {"templates/golden_tree.template.json", "templates/multiplier", "templates/coin_heap",
         R"(dropDoubles[0]: "coin_heap" has no PropsDouble, which kDouble needs)"},
    };
    Texts sources = ReadFolder(SourceFolder() / "content");
    // Every fault breaks the pairing of a drop type with its template. The second changes the type
    // instead of the template: coin_heap stays, but kSingleCoin asks for another component.
    for (const Fault& fault : faults) {
        std::string& text = sources.at(fault.file);
        const size_t at = text.find(fault.from);
        ASSERT_NE(at, text.npos) << fault.file;
        text.replace(at, std::string_view(fault.from).size(), fault.to);
    }
    for (const auto& [path, text] : sources) WriteText("content/" + path, text);

    // All three faults are packed at once, so the tool must go on after the first and name each.
    const Outcome packed = RunProgram("pack", "--content content --out out");
    EXPECT_EQ(packed.status, 1);
    for (const Fault& fault : faults) {
        const size_t start = packed.output.find(std::string(fault.file) + ": ");
        ASSERT_NE(start, packed.output.npos) << packed.output;
        EXPECT_THAT(packed.output.substr(start, packed.output.find('\n', start) - start),
                    HasSubstr(fault.line));
    }
    EXPECT_FALSE(std::filesystem::exists("out/stockade.pkg"));
}

TEST(FramePacer, KeepsItsBeatAndDoesNotRushAfterAStall) {
    using namespace std::chrono_literals;
    // A default time point is the clock's epoch; no real time passes in this test.
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    // At 25 frames a second the beat is 40 ms. Being called at 5 ms or at 79 ms does not shift the
    // next beat, 40 or 80.
    EXPECT_THAT(pacer.Next(start + 5ms, 25), FieldsAre(start + 40ms, FloatEq(0.04f)));
    EXPECT_THAT(pacer.Next(start + 79ms, 25), FieldsAre(start + 80ms, FloatEq(0.04f)));
    // The beat at 120 ms is long past, so the frame is due at once and lasts the 500 ms since 80.
    EXPECT_THAT(pacer.Next(start + 580ms, 25), FieldsAre(start + 580ms, FloatEq(0.5f)));
    // The beat restarts from the stall, 580 + 40 = 620, and the missed frames are not made up.
    EXPECT_THAT(pacer.Next(start + 581ms, 25), FieldsAre(start + 620ms, FloatEq(0.04f)));
}

}  // namespace
