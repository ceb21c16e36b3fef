/*
 * Packs a handful of small in-memory sources into bundles and drives the loading code over them,
 * one world step after another. The fixture writes the package and initialises the manager; a test
 * then loads, releases or switches scenes, lets the world step, and looks at the handles, the
 * table of loaded bundles and the logged errors. The steps matter, since releases and asynchronous
 * loads take effect in a later step and not in the call. Bundles and manifests are static state,
 * which some tests change directly.
 */
#include "assets/loading/asset_bundle_manager.h"
#include "assets/loading/assets.h"
#include "assets/loading/bundles.h"
#include "assets/loading/loading_manager.h"
#include "assets/loading/res_load_recorder.h"
#include "assets/loading/shader_mgr.h"
#include "assets/register_types.h"
#include "engine/content/built_in_resources.h"
#include "engine/core/errors.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/render/sprite.h"
#include "support/package_test.h"

namespace {

using namespace engine;
using namespace testing;
using Manager = AssetBundleManager;

constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";

class Loading : public support::PackageTest {
protected:
    // `sources` is filled although it is declared last, since member initialisers run before this
    // body. The package has to exist before Initialize, which reads the manifests out of it.
    Loading() {
        RegisterRenderTypes();
        RegisterAssetTypes();
        WritePackage(sources);
        Zol::SingletonHolderObject::GetObject().KeepAcrossScenes();
        Zol::SingletonHolderObject::GetObject().AddComponent<Manager>();
        Manager::Initialize();
        BuiltInResources::Open("stockade.pkg");
        // A scene is asked for by its bare name, so `yard` is looked up as `yard.scene.json`. An
        // asset of another type becomes null in the cast.
        SceneManager::Current().SetSource([](std::string_view name) {
            return std::dynamic_pointer_cast<SceneFile>(
                AssetBundle::LoadFromAny(std::string(name) + ".scene.json"));
        });
        Step();
    }
    ~Loading() override { BuiltInResources::Close(); }

    static std::vector<std::string> LoadedBundles() {
        std::vector<std::string> names;
        for (const auto& [name, bundle] : Bundles::bundles) names.push_back(name);
        return names;
    }

    // Puts a file under the patch path, where it is found before the packaged one. Paths looked up
    // earlier are cached, so without the purge the packaged file could stay in use.
    static void Patch(const std::string& bundle, const std::string& bytes) {
        support::WriteText(PathHelper::PatchPath() + bundle, bytes);
        PathHelper::PurgeCachedEntries();
    }

    /// Answers the percentages, once the scene is in.
    std::vector<float> SwitchTo(const std::string& bundle, const std::string& scene, bool isFixed = false) {
        // The callbacks write to these locals, so the function waits for the completion before it
        // returns. A scene that fails to load must not be asked for here.
        std::vector<float> shown;
        std::string completed;
        LoadingManager::Instance()->LoadSceneByName(
            bundle, scene, [&](float percent) { shown.push_back(percent); },
            [&](const std::string& name) { completed = name; }, isFixed, {});
        StepUntil([&] { return completed == scene; });
        return shown;
    }

    // The entries are chosen for their relations. The Sign template needs icons/star.svg, so the
    // bundle of props depends on that of icons, and the yard scene needs the template in turn. The
    // text `title` exists in Default and En-us, while `rare` exists in En-us and Jp and has no
    // default.
    support::Texts sources{
        {"bundles.json", R"({"version": 1, "builtIn": ["fixed/", "resources/"]})"},
        {"texts/Note.txt", "old"},
        {"texts/Other.txt", "other"},
        {"icons/star.svg", kSvg},
        {"icons/moon.svg", kSvg},
        {"res_uicommon/btn_com_1009.svg", kSvg},
        {"props/sign.template.json",
         R"({"version": 1, "root": {"name": "Sign", "components": {"SpriteRenderer": {"sprite": "icons/star.svg"}}}})"},
        {"scenes/yard.scene.json", R"({"version": 1, "objects": [
            {"name": "Sign", "template": "props/sign.template.json"},
            {"name": "Eye", "components": {"Camera": {}, "CameraGroup": {"gameCamera": "Eye"}}}]})"},
        {"fixed/menu.scene.json", R"({"version": 1, "objects": [{"name": "Menu"}]})"},
        {"resources/Audio/hint.txt", "hint"},
        {"lang/Default/texts/title.txt", "default"},
        {"lang/En-us/texts/title.txt", "english"},
        {"lang/En-us/texts/rare.txt", "english"},
        {"lang/Jp/texts/rare.txt", "japanese"},
    };
};

// Keys ignore case, so both loads meet in one handle with two references, and it takes two
// releases and a step until the object goes.
TEST_F(Loading, AHandleLivesWhileItIsHeldAndItsBundlesFollowItOut) {
    const AssetHandle sign = Manager::LoadResource<Template>("Props", "SIGN");
    ASSERT_TRUE(sign);
    EXPECT_EQ(Manager::LoadResource<Template>("props", "sign"), sign);
    EXPECT_EQ(sign->references, 2);
    sign->Release();
    Step();
    EXPECT_EQ(Manager::GetAsset("props", "Sign"), sign);
    EXPECT_THAT(LoadedBundles(), ElementsAre("Android", "icons.ry", "props.ry"));

    sign->Release();
    sign->Release();
    EXPECT_EQ(sign->references, 0);
    Step();
    EXPECT_FALSE(sign->asset);
    EXPECT_FALSE(Manager::GetAsset("props", "sign"));
    EXPECT_THAT(console.Take(ConsoleLevel::Info), Contains("卸载包 props/sign.template.json"));
    // props.ry goes in the same step as its object, but icons.ry, which it depends on, goes in the
    // next one.
    EXPECT_THAT(LoadedBundles(), ElementsAre("Android", "icons.ry"));
    Step();
    EXPECT_THAT(LoadedBundles(), ElementsAre("Android"));
}

TEST_F(Loading, TheIgnoreListKeepsAHandleWithoutReferences) {
    Assets::Add2IgnoreList("texts/Note.txt");
    const AssetHandle note = Manager::LoadResource<TextAsset>("texts", "note");
    // The count drops to zero, yet the object stays while its path is on the list. Once the path
    // is off, the next step unloads it.
    note->Release();
    Step(2);
    EXPECT_TRUE(note->asset);
    Assets::RemoveFromIgnoreList("texts/Note.txt");
    Step();
    EXPECT_FALSE(note->asset);
}

TEST_F(Loading, AnUnknownKeyAndAWrongTypeAreLoggedAsMissing) {
    EXPECT_FALSE(Manager::LoadResource<TextAsset>("texts", "nothing"));
    EXPECT_FALSE(Manager::LoadResource<Template>("texts", "note"));
    EXPECT_THAT(Manager::LoadAllResource<Resource>("no", "group", nullptr), IsEmpty());
    EXPECT_FALSE(Manager::LoadLevelAsync("no", "scene", false));
    EXPECT_THAT(TakeAllErrors(), ElementsAre(HasSubstr("could not load res nothing from texts"),
                                             HasSubstr("res note from texts"), HasSubstr("res no from group"),
                                             HasSubstr("res scene from no")));
}

TEST_F(Loading, TheLanguageChoosesAmongVariants) {
    EXPECT_TRUE(PathHelper::IsLangExist(EnumI18nType::kEn_us));
    EXPECT_FALSE(PathHelper::IsLangExist(EnumI18nType::kZh_cn));
    // This language has no folder, so `title` falls back to Default. `rare` has no default, and
    // another language's variant is not taken instead.
    I18nHelper::SwitchLang(EnumI18nType::kZh_cn);
    EXPECT_EQ(Manager::LoadResource<TextAsset>("texts", "title")->As<TextAsset>()->Text(), "default");
    EXPECT_EQ(Manager::GetResPath("texts", "rare"), "");

    I18nHelper::SwitchLang(EnumI18nType::kEn_us);
    // En-us does have this text, but the empty answer from before is cached and holds until
    // ClearResPathCache.
    EXPECT_EQ(Manager::GetResPath("texts", "rare"), "");
    Manager::ClearResPathCache();
    EXPECT_EQ(Manager::LoadResource<TextAsset>("texts", "title")->As<TextAsset>()->Text(), "english");
}

TEST_F(Loading, QueuedLoadsRunInTurnAndStopAtAFailure) {
    std::vector<std::string> loaded;
    const auto note = [&](const std::string& bundle, const std::string& name) {
        if (Manager::GetAsset(bundle, name)->asset) loaded.push_back(name);
    };
    // A map is ordered by its keys, so the loads run as icons, props, q, texts, whatever order
    // they were added in.
    const auto queue = std::make_shared<std::map<std::string, std::string>>();
    Manager::LoadResourcesQAsync(queue, note);
    *queue = {{"icons", "star"}, {"props", "sign"}, {"q", "missing"}, {"texts", "note"}};
    Manager::LoadResourcesQAsync(queue, note);
    EXPECT_THAT(loaded, IsEmpty());
    Step(12);
    EXPECT_THAT(loaded, ElementsAre("star", "sign"));
    // A finished entry leaves the queue. The failed one stays, together with `texts` behind it,
    // which is not tried.
    EXPECT_THAT(*queue, ElementsAre(Key("q"), Key("texts")));
    EXPECT_THAT(TakeAllErrors(), Contains(HasSubstr("could not load res missing from q")));
}

TEST_F(Loading, AHandleThatIsStillLoadingIsNotUnloadedAndLendsItsBundles) {
    const AssetHandle sign = Assets::LoadAsync<Template>("props/sign.template.json");
    int completions = 0;
    // A call with a Template adds 1 and one with anything else 100, so a sum of 1 means exactly
    // one call with the right object.
    sign->AddCompletedLisenter([&](Asset& done) { completions += done.As<Template>() ? 1 : 100; });
    // No reference is left while the load still runs. The handle is kept until its completion has
    // been called and is cleared after that, which shows in the empty path.
    sign->Release();
    EXPECT_TRUE(Manager::LoadResource<Sprite>("icons", "moon"));
    Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sign->assetPath, "");
}

// The group is what a user holds: `star` was asked for by `first`, yet it survives the destruction
// of `first` because `second` uses `icons` too. A load with a null user gives the sprite but holds
// nothing.
TEST_F(Loading, AGroupOfSpritesStaysUntilItsLastUserIsDestroyed) {
    const engine::Ref<Component> first = SceneObject::Create("first").AddComponent<ScenesRef>();
    const engine::Ref<Component> second = SceneObject::Create("second").AddComponent<ScenesRef>();
    EXPECT_EQ(Manager::LoadSprite(first, "icons", "star")->Name(), "star");
    EXPECT_EQ(Manager::LoadSprite(second, "icons", "moon")->Name(), "moon");
    EXPECT_EQ(Manager::LoadSprite(nullptr, "icons", "moon")->Name(), "moon");
    // There is no `sun`, so the sprite from res_uicommon takes its place instead of null.
    EXPECT_EQ(Manager::LoadSprite(second, "icons", "sun")->Name(), "btn_com_1009");

    DestroyNow(engine::Ref(first->Owner()));
    Step(4);
    EXPECT_TRUE(Manager::GetTexture<Sprite>("icons", "star"));
    DestroyNow(engine::Ref(second->Owner()));
    Step(4);
    EXPECT_FALSE(Manager::GetTexture("icons", "star"));
    EXPECT_THAT(LoadedBundles(), ElementsAre("Android"));
    EXPECT_EQ(Manager::LoadSprite(nullptr, "icons", "star")->Name(), "star");
}

TEST_F(Loading, AfterAReloadAHandleThatIsStillHeldLoadsTheNewObject) {
    AssetHandle note;
    AssetHandle other;
    for (int holders = 0; holders < 2; ++holders) {
        note = Manager::LoadResource<TextAsset>("texts", "note");
        other = Manager::LoadResource<TextAsset>("texts", "other");
    }
    const AssetHandle heldOnce = Manager::LoadResource<Sprite>("icons", "star");
    sources["texts/Note.txt"] = "new";
    WritePackage(sources);
    bool finished = false;
    Manager::ResetManifestAsset([&] { finished = true; });
    Step(2);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(heldOnce->asset);

    // The handle itself survives the reload, so whoever kept it sees the new text without asking
    // for another one.
    EXPECT_EQ(Manager::LoadResource<TextAsset>("texts", "note"), note);
    EXPECT_EQ(note->As<TextAsset>()->Text(), "new");
    other->Release();
    Step(2);
    EXPECT_EQ(Bundles::bundles.at("texts.ry")->references, 1);
}

TEST_F(Loading, ADamagedBundleGivesItsErrorAndNoObject) {
    const std::string whole = support::ReadText("update/AssetBundles/Android/texts.ry");
    for (const std::string& damaged :
         {std::string(), whole.substr(0, whole.size() / 2), support::Noise(500)}) {
        Patch("texts.ry", damaged);
        const AssetHandle now = Assets::Load<TextAsset>("texts/Note.txt");
        EXPECT_FALSE(now->asset);
        EXPECT_EQ(Bundles::bundles.at("texts.ry")->error(),
                  PathHelper::PatchPath() + "texts.ry LoadFromFile failed.");
        // Without this release and step the broken bundle would still be in the table, and the
        // asynchronous load would meet it there instead of reading the file.
        now->Release();
        Step();

        const AssetHandle later = Assets::LoadAsync<TextAsset>("texts/Note.txt");
        Step(2);
        EXPECT_TRUE(later->isDone() && !later->asset);
        EXPECT_THAT(Bundles::bundles.at("texts.ry")->error(), EndsWith(" LoadFromFileAsync falied."));
        later->Release();
        Step();
        EXPECT_THAT(console.TakeErrors(), SizeIs(2));
    }
}

// The damaged files stay in place, so each new one has to be met before the earlier ones. The test
// therefore goes backwards through the order of reading, which is buildInfo.json, the bundle
// manifest `Android`, and then the asset manifest `manifest.ry`.
TEST_F(Loading, DamagedManifestsFailTheInitialisation) {
    Patch("manifest.ry", "damaged");
    EXPECT_THAT(Manager::Initialize, ThrowsMessage<FileNotFoundError>(StrEq("assets manifest not exist.")));
    Patch("Android", "damaged");
    EXPECT_THAT(Manager::Initialize, ThrowsMessage<FileNotFoundError>(StrEq("bundle manifest not exist.")));
    Patch("buildInfo.json", "{");
    EXPECT_THROW(Manager::Initialize(), ContentError);
    PathHelper::GetSearchPath().clear();
    PathHelper::PurgeCachedEntries();
    EXPECT_THROW(Manager::Initialize(), IoError);
    EXPECT_THAT(TakeAllErrors(), Contains(HasSubstr("could not load buildInfo.json")));
}

TEST_F(Loading, TheAsynchronousInitialisationReadsTheBundleNamedManifest) {
    Patch("manifest", support::ReadText("update/AssetBundles/Android/manifest.ry"));
    // The fixture has already initialised everything. Dropping the bundles and the manifest
    // ensures that the last check is answered by what the asynchronous way has read.
    Bundles::ClearCahe();
    Assets::manifest.Init();
    bool complete = false;
    Assets::InitializeAsync([&] { complete = true; });
    Step(4);
    EXPECT_TRUE(complete);
    EXPECT_EQ(Assets::GetBundleName("texts/Note.txt"), "texts.ry");
}

TEST_F(Loading, TheAssetManifestPlacesEachPathInTheLatestBundle) {
    Manifest manifest;
    // A line with a colon opens a bundle, and the rest of it is dropped. Leading tabs, carriage
    // returns and empty lines do not count. The repeated `a` is logged but goes on with its
    // earlier list, and `two`, first listed under `b`, moves to `a`.
    manifest.Load("a: ignored\n\tone\r\n\nb:\n\t\ttwo\na:\nthree\ntwo\n");
    EXPECT_THAT(console.TakeErrors(), ElementsAre("发现重复的包名字，需要检查：a"));
    EXPECT_THAT(manifest.allBundles, ElementsAre("a", "b", "a"));
    EXPECT_THAT(manifest.GetBundleAssets("a"), ElementsAre("one", "three", "two"));
    // A path before the first bundle belongs nowhere. The failed load leaves the earlier content
    // in force, as the next line shows.
    EXPECT_THROW(manifest.Load("stray\na:"), ContentError);
    EXPECT_EQ(manifest.GetBundleName("two"), "a");
}

TEST_F(Loading, AVariantIsChosenByTheActiveOnesElseTheFirst) {
    Bundles::manifest->bundles["art.hd"].isVariant = Bundles::manifest->bundles["art.sd"].isVariant = true;
    // No variant is active yet, so the first one, art.hd, is taken with a warning, although art.sd
    // was asked for by name.
    EXPECT_EQ(Bundles::RemapVariantName("art.sd"), "art.hd");
    EXPECT_THAT(console.Take(ConsoleLevel::Warning),
                Contains(EndsWith("no matching active variant: art.hd")));
    // The order is one of preference: both are active, and sd wins because it stands first.
    Bundles::activeVariants = {"sd", "hd"};
    EXPECT_EQ(Bundles::RemapVariantName("art"), "art.sd");
    EXPECT_EQ(Bundles::RemapVariantName("texts.ry"), "texts.ry");
}

TEST_F(Loading, BuiltInResourcesAreFoundWithoutFolderAndExtension) {
    for (const bool async : {false, true}) {
        // The path is cut after Resources/ and its extension ignored, so it reaches
        // resources/Audio/hint.txt although it says .wav.
        const AssetHandle hint = Assets::CreateResourcesAssetRuntime("x/Resources/Audio/hint.wav",
                                                                     AssetType::Of<TextAsset>(), async);
        hint->Load();
        EXPECT_EQ(hint->isDone(), !async);
        Step();
        EXPECT_TRUE(hint->isDone() && hint->asset);
    }
}

TEST_F(Loading, ASwitchReportsItsStepsAndLetsGoOfTheSceneBefore) {
    Manager::LoadResource<TextAsset>("texts", "note");
    Manager::LoadResource<TextAsset>("texts", "other");
    // The percentages neither rise throughout nor end at 100: 75 is followed by 30, and the last
    // is 120.
    EXPECT_THAT(SwitchTo("scenes", "yard"), ElementsAre(0, 15, 75, 30, 60, 90, 120));
    EXPECT_TRUE(SceneObject::Find("Sign"));

    EXPECT_THAT(SwitchTo("", "menu", true), ElementsAre(0, 0, 15, 30, 60, 90, 120));
    Step(3);
    EXPECT_FALSE(SceneObject::Find("Sign"));
    EXPECT_THAT(LoadedBundles(), ElementsAre("Android", "texts.ry"));
}

TEST_F(Loading, AFailedSwitchLeavesTheSceneWithItsCameraOff) {
    SwitchTo("scenes", "yard");
    std::vector<std::string> calls;
    const auto note = [&](const std::string& name) { calls.push_back(name); };
    LoadingManager::Instance()->LoadSceneByName("scenes", "attic", {}, {}, note);
    // The two kinds of scene fail differently. For `attic` the failure callback gets the name; for
    // the fixed `cellar` neither callback runs, and the logged error alone tells of it.
    LoadingManager::Instance()->LoadSceneByName("", "cellar", {}, note, true, note);
    Step(10);
    EXPECT_THAT(calls, ElementsAre("attic"));
    // The old scene stays, but the switch has turned its camera off and the failure does not turn
    // it on again.
    EXPECT_FALSE(CameraGroup::Instance()->gameCamera->Enabled());
    EXPECT_THAT(TakeAllErrors(), IsSupersetOf({HasSubstr("no find scene:attic"), HasSubstr("cellar")}));
}

TEST_F(Loading, ScenesAreAddedAndRemovedBesideTheOpenOne) {
    bool called = false;
    Manager::LoadScenesAsync("scenes", "yard", false, [&] { called = true; });
    StepUntil([&] { return called && SceneObject::Find("Sign"); });
    std::string added;
    LoadingManager::Instance()->LoadFixedSceneAddtive("menu", {},
                                                      [&](const std::string& name) { added = name; });
    StepUntil([&] { return added == "menu"; });
    EXPECT_TRUE(SceneObject::Find("Sign") && SceneObject::Find("Menu"));
    LoadingManager::Instance()->UnloadSceneByName("menu");
    Step();
    EXPECT_FALSE(SceneObject::Find("Menu"));
}

TEST_F(Loading, ShadersAreFoundOnlyOnceTheRegistryIsFilled) {
    auto& shaders = SceneObject::Create("shaders").AddComponent<ShaderMgr>();
    EXPECT_FALSE(shaders.FindShader("UI/Default"));
    const Shared<Shader> first = Shader::Find("UI/Default");
    const Shared<Shader> second = Shader::Find("UI/Default Grey");
    // Two shaders under one name, after a null in the list: the null is passed over, and the first
    // of the two wins.
    first->SetName("Twin");
    second->SetName("Twin");
    shaders.m_shaderList = {nullptr, first, second};
    shaders.LoadAndCompilerAllShaders();
    EXPECT_EQ(shaders.FindShader("Twin"), first);
    EXPECT_TRUE(shaders.FindShader("UI/Unlit/Text Detail"));
    EXPECT_FALSE(shaders.FindShader("None"));
    // The lookup before the registry was filled also found nothing, but left no error.
    EXPECT_THAT(TakeAllErrors(), ElementsAre(HasSubstr("Could not find a shader named None")));
}

TEST(ResLoadRecorder, WritesEachTextOnceInARun) {
    ResLoadRecorder::AppendLineToFile("list", "while off");
    ResLoadRecorder::SetRecordToggle(true);
    for (const char* text : {"a", "b", "a"}) ResLoadRecorder::AppendLineToFile("list", text);
    EXPECT_EQ(support::ReadText("list"), "a\nb\n");
    support::WriteText("list.draft", "a file of its own");
    // Clearing empties the file but not the memory of what was written, so `a` is left out
    // afterwards and `c` alone arrives.
    ResLoadRecorder::ClearFileCtx("list");
    for (const char* text : {"a", "c"}) ResLoadRecorder::AppendLineToFile("list", text);
    EXPECT_EQ(support::ReadText("list"), "c\n");
    EXPECT_EQ(support::ReadText("list.draft"), "a file of its own");
    // The switch is static and would otherwise stay on for later tests in the same process.
    ResLoadRecorder::SetRecordToggle(false);
}

TEST_F(Loading, PackingNamesEveryFaultySourceAndBundlesThatNeedEachOther) {
    const auto packWith = [&](support::Texts more) {
        // merge keeps what `more` already has, so a test's file replaces the fixture's one at the
        // same path. It takes from a copy, which leaves `sources` whole.
        more.merge(support::Texts(sources));
        return [more] { pack::Pack({.sources = FilesOf(more)}); };
    };
    const auto instanceOf = [](const std::string& path) {
        return R"({"version": 1, "root": {"name": "Copy", "template": ")" + path + R"("}})";
    };
    EXPECT_THAT(
        packWith({{"a/lost.template.json", instanceOf("none.template.json")}, {"a/bad.scene.json", "{"}}),
        ThrowsMessage<ContentError>(AllOf(HasSubstr("a/lost.template.json"), HasSubstr("a/bad.scene.json"))));
    // The template in icons needs the sign in props, which needs the star in icons, and that
    // closes the ring.
    EXPECT_THAT(packWith({{"icons/back.template.json", instanceOf("props/sign.template.json")}}),
                ThrowsMessage<ContentError>(HasSubstr("need each other")));
    EXPECT_THAT(packWith({{"texts/more/Note.txt", ""}}), ThrowsMessage<ContentError>(HasSubstr("same name")));
    // A self-contained bundle takes in what it needs from others, so the sign of props lands in
    // Solo beside Solo's own sign, and the names collide.
    const std::string layout = R"({"version": 1, "selfContained": ["Solo"], "bundles": {"Solo": ["solo/"]}})";
    EXPECT_THAT(packWith({{"bundles.json", layout},
                          {"solo/sign.template.json", instanceOf("props/sign.template.json")}}),
                ThrowsMessage<ContentError>(HasSubstr("props/sign.template.json has the same name")));
}

}  // namespace
