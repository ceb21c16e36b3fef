/*
 * Checks how compiled scripts are loaded, called, reloaded and refused, first through the script
 * manager alone and then through the application's own start-up. The `Packaged` tests collect
 * content in a pack job, write it as a package to the working folder and start from that, with the
 * script image as one more entry. Scripts report back through `Note`, and `TakeNotes` joins the
 * notes with spaces, so the order of the words shows the order of events.
 */
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include <fmt/core.h>
#include <malloc.h>
#include <unistd.h>

#include "app/game_startup_steps.h"
#include "app/register_types.h"
#include "assets/loading/asset_bundle_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/package_reader.h"
#include "engine/core/files.h"
#include "engine/ui/canvas.h"
#include "framework/core/log.h"
#include "framework/core/ui_root_2d.h"
#include "framework/data/file_helper.h"
#include "framework/data/path_helper.h"
#include "pack/packer.h"
#include "scripthost/game_view.h"
#include "scripthost/hotfix_manager.h"
#include "support/scratch_folder.h"
#include "support/script_test.h"

namespace {

using namespace engine;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Zol::UIRoot2d;

HotfixManager& Scripts() {
    return HotfixManager::Instance();
}

using Facade = support::ScriptTest;

// `Fail` has to stay on the sixth line of this text, since a test expects its error as
// `test.as:6:`. Three classes are declared, the count that `GetTypes` is checked against. The
// namespace `Hero` has the class's name, which lets `Sum` be found as if it were a static method.
constexpr const char* kHeroes = R"(namespace Game {
    class Unit { string Who() { return "unit"; } }
    class Hero : Unit {
        Hero(int level) { this.level = level; }
        string Who() override { return "hero" + level; }
        void Fail() { throw("on purpose"); }
        int level;
    }
    namespace Hero { int Sum(int a, int b) { return a + b; } }
    class Menu : GameView {}
})";

TEST_F(Facade, WithoutAnAssemblyEverythingGivesNone) {
    const auto expectNone = [] {
        EXPECT_TRUE(Scripts().InvokeStatic("Game.Hero", "Sum", std::vector<Value>{1, 2}).IsNone());
        EXPECT_FALSE(Scripts().Instantiate("Game.Menu"));
        EXPECT_FALSE(Scripts().Instantiate<GameView>("Game.Menu"));
        EXPECT_TRUE(Scripts().GetTypes().empty());
    };
    Scripts().Reload();
    // An image given before `Initialize` is ignored, not kept for later: after the next
    // `Initialize` there are still no types.
    Scripts().InitApp(Compile(kHeroes));
    expectNone();
    Scripts().Initialize();
    expectNone();
    Load(kHeroes);
    Scripts().Reload();
    expectNone();
}

TEST_F(Facade, ObjectsAreMadeAndCalledByName) {
    WriteFile("image", Compile(kHeroes));
    Scripts().Initialize();
    EXPECT_THROW(Scripts().InitApp("missing", ""), ContentError);
    Scripts().InitApp("image", "no symbols");

    // The argument 3 reaches `level`, so `Who` gives "hero3". `InvokeParent` names the class whose
    // body is to run, and so gets past the override to "unit".
    const HotfixObject hero = Scripts().Instantiate("Game.Hero", std::vector<Value>{3}).value();
    EXPECT_EQ(hero.Invoke("Who").As<std::string>(), "hero3");
    EXPECT_EQ(Scripts().InvokeParent(hero, "Game.Unit", "Who").As<std::string>(), "unit");
    EXPECT_EQ(hero.InvokeStatic("Sum", std::vector<Value>{1, 2}).As<int>(), 3);
    EXPECT_TRUE(Scripts().Invoke(hero, "Fly").IsNone());
    EXPECT_THAT([&] { hero.Invoke("Fail"); }, ThrowsMessage<ScriptError>("test.as:6: on purpose"));
    EXPECT_EQ(Scripts().GetTypes().size(), 3u);

    // With an assembly loaded, an unknown name still gives an object, whose calls give none; only
    // the typed form throws. `Unit` exists but is no `GameView`, hence the other error.
    EXPECT_TRUE(Scripts().Instantiate("Game.Nobody")->Invoke("Who").IsNone());
    EXPECT_THROW(Scripts().Instantiate<GameView>("Game.Nobody"), ArgumentError);
    EXPECT_THROW(Scripts().Instantiate<GameView>("Game.Unit"), InvalidCastError);

    Scripts().Reload();
    EXPECT_EQ(hero.Invoke("Who").As<std::string>(), "hero3");
}

TEST_F(Facade, WhatAWorkerLetsGoOfLastIsReleasedOnTheMainThread) {
    // The host's channel, to which the script's channel hands the lines of other threads, holds the worker.
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    Log::DAX = Log::Logger{[&](std::span<const std::string>) {
        entered.set_value();
        released.wait();
    }};
    // On Linux the thread id equals the process id only on the main thread, so this tells where
    // the destructor of `Sink` ran.
    api->Namespace("").Function("OnMainThread", [] { return gettid() == getpid(); });
    Load(R"(
        class Sink { void Write(const string&in line) {} ~Sink() { Note(OnMainThread()); } }
        void Main() { Sink sink; @Log::DAX = TextAction(sink.Write); }
        void Restore() { @Log::DAX = null; })");
    Call("Main");
    std::thread worker([] { Log::DAX("from a worker"); });
    // Waits until the worker is inside the channel; otherwise `Restore` could take the script's
    // channel away before the worker had got hold of it.
    entered.get_future().wait();
    // The worker holds the script's channel alone, and with it the whole of the old scripts.
    Call("Restore");
    // The new scripts replace the old before the worker goes on, which leaves it the last owner.
    // The destructor's note has to come ahead of "new", so the main thread must have done the
    // release before the new `Main` runs.
    Load("void Main() { Note('new'); }");
    release.set_value();
    worker.join();
    Call("Main");
    EXPECT_EQ(TakeNotes(), "True new");
}

TEST(Pack, AMistakeInAScriptFailsWithItsFileAndLine) {
    WriteFile("content/scripts/menu/start.as", AsBytes("void Main() {\n    Time::never();\n}"));
    const std::string pack = (support::BuildFolder() / "pack").string();
    EXPECT_NE(std::system(fmt::format("'{}' --content content --out out 2>errors", pack).c_str()), 0);
    EXPECT_THAT(std::string(AsText(ReadFile("errors"))), HasSubstr("scripts/menu/start.as:2:"));
}

/// The application's own start-up steps and UI root, on a small package.
class Packaged : public support::ScriptTest {
protected:
    Packaged() {
        RegisterAllTypes();
        Scripts().SetApi(api);
        AddSource("windows/menu.template.json",
                  R"({"version": 1, "root": {"name": "menu", "components": {"Image": {}}}})");
        AddSource("icons/coin.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"></svg>)");
        AddSource("audio/soundEffect.template.json",
                  R"({"version": 1, "root": {"name": "sound", "components": {"AudioSource": {}}}})");
        AddSource("audio/click.sound.json", R"({"version": 1, "length": 1, "layers": [{"pitch": 600}]})");
        AddSource("levels/field.scene.json", R"({"version": 1, "objects": [{"name": "grass"}]})");
        job.looseFiles["Settings/config.db"] = {};
    }

    ~Packaged() override { PackageReader::Close(); }

    void AddSource(const std::string& path, std::string_view text) { job.sources[path] = ToBytes(text); }

    /// Packs, with that assembly if there is one, and starts.
    void Start(const std::optional<Bytes>& assembly) {
        // The job outlives a start: with no assembly given, one from an earlier `Start` would stay
        // in it and be packed again.
        if (assembly) job.sources["patch/Hotfix.bytes"] = *assembly;
        pack::Write(pack::Pack(job), ".");
        setenv("STOCKADE_PACKAGE", std::filesystem::absolute("stockade.pkg").c_str(), 1);
        PathHelper::Init(EnumI18nType::kDefault);
        SceneManager::Current().SetSource([](std::string_view name) {
            return std::dynamic_pointer_cast<SceneFile>(
                AssetBundle::LoadFromAny(std::string(name) + ".scene.json"));
        });

        SceneObject& root = SceneObject::Create("root");
        steps.AddAssetManagers(root);
        root.AddComponent<Canvas>();
        for (const char* layer : {"LowLayer", "MidLayer", "HighLayer", "HighestLayer"})
            SceneObject::Create(layer, &root.GetTransform());
        // `GameInit` has run by the time `Start` returns, as tests read its notes without stepping
        // a frame.
        root.AddComponent<UIRoot2d>().InitUIRoot();
    }

    /// `declarations` stand beside a `GameInit` with those statements.
    Bytes Assembly(const std::string& statements, const std::string& declarations = "") const {
        return Compile("namespace Game { namespace GameStart { void GameInit() {" + statements + "} } }" +
                       declarations);
    }

    GameStartupSteps steps{true};
    pack::PackJob job;
};

TEST_F(Packaged, APlainImageStarts) {
    Start(Assembly("Note('started');"));
    EXPECT_EQ(TakeNotes(), "started");
}

TEST_F(Packaged, AnEncodedImageStarts) {
    const Bytes plain = Assembly("Note('started');");
    const Bytes encoded = FileHelper::FileEncode(plain);
    // If encoding changed nothing, this test would only repeat the one for a plain image.
    ASSERT_NE(encoded, plain);
    Start(encoded);
    EXPECT_EQ(TakeNotes(), "started");
}

TEST_F(Packaged, AnAlteredEncodedImageIsRefused) {
    Bytes encoded = FileHelper::FileEncode(Assembly("Note('started');"));
    // Flips a single bit in the middle, which has to be enough for a refusal before `GameInit`
    // runs.
    encoded[encoded.size() / 2] ^= 1;
    EXPECT_THAT([&] { Start(encoded); }, ThrowsMessage<ContentError>(HasSubstr("script image")));
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(Packaged, AMissingOrEmptyAssemblyIsAnErrorAndStartUpGoesOn) {
    // The missing assembly has to come first: after the empty one, the job would still hold that
    // entry, and the missing case would go untested.
    for (const std::optional<Bytes>& assembly : {std::optional<Bytes>(), std::optional(Bytes())}) {
        Start(assembly);
        EXPECT_THAT(console.TakeErrors(), ElementsAre("Load DLL error"));
        EXPECT_TRUE(steps.LacksScripts());
        EXPECT_TRUE(Scripts().InvokeStatic("Game.GameStart", "GameInit").IsNone());
        PackageReader::Close();
    }
    // Two starts leave one such line, so just one of the two cases is logged as a failed load,
    // though both give the console error.
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("could not load res Hotfix from Patch"));
}

// Each round runs the same cycle: `GameInit` opens a window, whose `Leave` destroys it on update
// and asks for a reload, and the new `GameInit` opens the next. `g_starts` begins at 0 in each new
// set of scripts, so every start notes 1; a function of the old set then notes "old".
TEST_F(Packaged, FiftyReloadsRunTheNewAssemblyWithFlatMemory) {
    Start(Assembly(R"(
        Note(++g_starts);
        Host::ViewBinder@ window = ViewBinder::Create("windows", "menu");
        window.AddHotFixViewComponent(Menu(window.sceneObject));)",
                   R"(
        int g_starts;
        class Menu : GameView {
            Menu(SceneObject@ root) { super(root); data = this; @vb.updateCallback = Action(Leave); }
            void Leave() {
                Destroy(vb.sceneObject);
                UIRoot2d::Instance.Reload(function() { Note("old"); });
            }
        })"));
    EXPECT_EQ(TakeNotes(), "1");

    size_t warmBytes = 0, warmObjects = 0;
    for (int reload = 1; reload <= 50; ++reload) {
        std::string notes;
        for (int frame = 0; frame < 10 && notes.empty(); ++frame, notes = TakeNotes()) Step();
        // The loop stops at the first frame with notes, so both must come in the same frame, the
        // new start before the old callback.
        ASSERT_EQ(notes, "1 old") << reload;
        for (const ConsoleLevel level : {ConsoleLevel::Info, ConsoleLevel::Warning}) console.Take(level);
        EXPECT_LE(ScriptDomain::LiveCount(), 2u);
        // Round 10 sets the baseline, once the early rounds have warmed things up. The other 40
        // may then add less than 200,000 bytes together, or 5,000 each on average.
        if (reload != 10) continue;
        warmBytes = mallinfo2().uordblks;
        warmObjects = Object::LiveCount();
    }
    // One domain takes megabytes.
    EXPECT_LT(mallinfo2().uordblks, warmBytes + 200'000);
    EXPECT_EQ(Object::LiveCount(), warmObjects);
    EXPECT_EQ(AssetBundleManager::GetAsset("Patch", "Hotfix")->references, 1);
}

// The window takes order 1050 and is told of it by `SetSortingArg`. Destroying it has to return
// the order, so the host is given 1050 again at the end.
TEST_F(Packaged, AWindowGivesBackItsOrdersAndItsTemplate) {
    Start(Assembly(R"(
        UIRoot2d@ root = UIRoot2d::Instance;
        root.GenSortingOrderList();
        SceneObject@ window = ViewBinder::Create("windows", "menu").sceneObject;
        window.transform.SetParent(root.GetLayerByIndex(UILayer::HighLayer), false);
        Check(Canvas::InParent(window) is root.Canvas);

        int order = root.SetOrder(UILayer::HighLayer, window);
        Check(order == 1050 && CRendererOrder::Of(window).order == order && CRendererOrder::Of(window).isUI);
        ViewBinder::Of(window).SetSortingArg(UILayer::HighLayer, true, order);
        root.RemoveSortingOrder(UILayer::HighLayer, root.GenerateSortingOrder(UILayer::HighLayer));
        Destroy(window);)",
                   "void OpenMissing() { ViewBinder::Create('windows', 'shop'); }"));
    const AssetHandle asset = AssetBundleManager::GetAsset("windows", "menu");
    // `Destroy` in the script has not yet let go of the template: the reference goes only while
    // later frames are stepped.
    EXPECT_EQ(asset->references, 1);
    StepSeconds(3);
    EXPECT_EQ(asset->references, 0);
    EXPECT_EQ(UIRoot2d::Instance()->GenerateSortingOrder(Zol::UILayer::HighLayer, false), 1050);
    EXPECT_THAT([&] { Call("OpenMissing"); },
                ThrowsMessage<ScriptError>(AllOf(HasSubstr("windows"), HasSubstr("shop"))));
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("could not load res shop from windows"));
}

TEST_F(Packaged, ScriptsLoadResourcesAndScenes) {
    Start(Assembly(R"(
        Asset@ asset = AssetBundleManager::LoadResource("windows", "menu");
        Check(cast<Sprite>(asset.asset) is null && AssetBundleManager::LoadResource("windows", "shop") is null);
        Image@ image = Image::Of(Instantiate(cast<Template>(asset.asset)));
        asset.Release();
        @image.sprite = AssetBundleManager::LoadSprite(image, "icons", "coin");
        Check(image.sprite.name == "coin");
        LoadingManager::Instance.LoadSceneByName("levels", "field", null, function(name) { Note(name); }, false);)"));
    StepSeconds(2);
    EXPECT_EQ(TakeNotes(), "field");
    EXPECT_TRUE(SceneObject::Find("grass"));
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("could not load res shop from windows"));
}

TEST_F(Packaged, ScriptsReleaseTheContentAndReadItsManifest) {
    job.version = 7;
    // `g_left` starts at -1, so a note of 0 proves that progress was reported and that its last
    // report had `done` equal to `all`.
    Start(Assembly(R"(
        ResRelease@ release = UpdateCenter::Instance.InitResManifest(PathHelper::AppContentPath);
        @release.progressDelegate = function(done, all) { g_left = all - done; };
        @release.finishDelegate = function() { Note(g_left); };
        release.StartRelease();)",
                   R"(
        int g_left = -1;
        int InstalledVersion() {
            ResManifest installed;
            installed.Parse(PathHelper::DataPath + "meta.json");
            return installed.AppVersionCode;
        })"));
    std::string notes;
    StepUntil([&] { return !(notes = TakeNotes()).empty(); });
    EXPECT_EQ(notes, "0");
    EXPECT_EQ(Call("InstalledVersion").As<int>(), 7);
}

TEST_F(Packaged, ScriptsSwitchAndPlaySound) {
    // While effects are off the script gets null. Once they are on, it renames the returned
    // object, which is how the host finds it.
    Start(Assembly(R"(
        SoundMgr@ sound = SoundMgr::Instance;
        sound.TurnBgAudio(true);
        sound.SetSoundEffect(false);
        Check(sound.PlayAudio("click") is null);
        sound.SetSoundEffect(true);
        sound.PlayAudio("click", 0.5f).name = "playing";)"));
    EXPECT_TRUE(SceneObject::Find("playing")->GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
