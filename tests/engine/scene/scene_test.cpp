/*
 * Runs scenes in a world without drawing on screen in view: it loads, copies, changes and destroys
 * objects and checks what they were told and where they ended up. Probe writes each notice it gets
 * into one shared trace, and TakeTrace reads and empties it, so every check sees just what has
 * happened since the one before. Steps matter throughout, since starting, destroying and scene
 * changes take effect only as frames pass.
 */
#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_event.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Rotations leave small errors, so positions that went through one are never compared exactly.
MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-4f;
}

// Outside any test object, because probes still write to it while a world is being taken down.
std::string s_trace;

std::string TakeTrace() {
    return std::exchange(s_trace, {});
}

/// Notes its notices as "name:notice ".
class Probe : public Component {
public:
    // The names by which scene files reach the members. The hook has none, so only code can set
    // it.
    static void Describe(TypeBuilder<Probe>& type) {
        type.Base<Component>()
            .Field("number", &Probe::number)
            .Field("partner", &Probe::partner)
            .Field("marks", &Probe::marks)
            .Field("changed", &Probe::changed)
            .Method("SetNumber", &Probe::SetNumber);
    }

    void SetNumber(int value) { number = value; }

    int number = 0;
    Ref<Probe> partner;
    std::vector<Ref<Transform>> marks;
    SceneEvent<int> changed;
    std::function<void(std::string_view)> hook;

private:
    // The note comes before the hook, so a notice whose hook throws is still in the trace.
    void Note(std::string_view notice) {
        s_trace += fmt::format("{}:{} ", Owner().Name(), notice);
        if (hook) hook(notice);
    }
    void WhenAwake() override { Note("awake"); }
    void WhenEnabled() override { Note("on"); }
    void WhenStarted() override { Note("start"); }
    void EveryFrame() override { Note("frame"); }
    void WhenDisabled() override { Note("off"); }
    void WhenDestroyed() override { Note("gone"); }
};

class SceneTest : public support::WorldTest {
protected:
    /// The last test's world noted its end after that test.
    SceneTest() {
        // Files name components by text, so the type must be known before the first scene is read.
        RegisterComponent<Probe>();
        TakeTrace();
    }

    // The object must exist and have a Probe; neither is checked here.
    static Probe& ProbeOf(std::string_view name) { return *SceneObject::Find(name)->GetComponent<Probe>(); }
};

TEST_F(SceneTest, ComponentsWakeInFileOrderAndOnlyOnceActive) {
    LoadScene(R"([{"name": "a", "components": {"Probe": {}}, "children": [
                      {"name": "b", "active": false, "components": {"Probe": {}}}]},
                  {"name": "c", "components": {"Probe": {"enabled": false}}}])");
    // The inactive b hears nothing at all. The object c is active and so wakes, but its component
    // is switched off and never gets on, start or frame.
    EXPECT_EQ(TakeTrace(), "a:awake a:on c:awake ");
    Step();
    EXPECT_EQ(TakeTrace(), "a:start a:frame ");

    const Ref<SceneObject> a = SceneObject::Find("a");
    a->GetTransform().Child(0).Owner().SetActive(true);
    // Only marks the object: it still takes part in the coming frame and goes at the end of it.
    Destroy(a);
    EXPECT_TRUE(a);
    Step();
    // All starts come before the first frame notice, and everything is switched off before
    // anything is destroyed, parents ahead of children.
    EXPECT_EQ(TakeTrace(), "b:awake b:on b:start a:frame b:frame a:off b:off a:gone b:gone ");
    EXPECT_FALSE(a);
}

TEST_F(SceneTest, AFailingNoticeIsLoggedAndTheFrameGoesOn) {
    // The failing object comes first, so the frame of b shows that the error did not end the
    // round.
    SceneObject::Create("a").AddComponent<Probe>().hook = [](std::string_view notice) {
        if (notice == "frame") throw Exception("broken");
    };
    SceneObject::Create("b").AddComponent<Probe>();
    Step();
    EXPECT_THAT(TakeTrace(), HasSubstr("b:frame"));
    EXPECT_THAT(console.TakeErrors(), ElementsAre("Probe on \"a\": broken"));
}

TEST_F(SceneTest, PhysicsStepsFollowScaledTime) {
    struct Stepper : Component {
        void EveryPhysicsStep() override { covered += Time::Delta(); }
        float covered = 0;
    };
    const Stepper& stepper = SceneObject::Create("a").AddComponent<Stepper>();
    Time::SetScale(0.5f);
    // Two real seconds at half speed are one second of the world, which the physics steps must
    // cover in full.
    StepSeconds(2);
    EXPECT_NEAR(stepper.covered, 1, 1e-4f);
    EXPECT_NEAR(Time::RealNow(), 2, 1e-4f);
}

TEST_F(SceneTest, WorldValuesFollowTheParentAndSurviveAChangeOfParent) {
    Transform& parent = SceneObject::Create("parent").GetTransform();
    Transform& child = SceneObject::Create("child", &parent).GetTransform();
    child.SetLocalPosition(kForward);
    EXPECT_THAT(MultiplyPoint(child.LocalToWorld(), {}), IsNear(kForward));

    // The stamp must grow when only the parent moves, so that whoever keeps a world value can tell
    // that it is out of date.
    const uint64_t stamp = child.WorldStamp();
    parent.SetPositionAndRotation(kUp, FromEuler({0, 90, 0}));
    parent.SetLocalScale(Vec3(2));
    EXPECT_GT(child.WorldStamp(), stamp);
    // The quarter turn takes the local (0, 0, 1) to (1, 0, 0), the scale makes it 2, and the
    // parent's height adds 1.
    EXPECT_THAT(child.Position(), IsNear(Vec3(2, 1, 0)));
    EXPECT_THAT(MultiplyPoint(child.LocalToWorld(), kForward), IsNear(Vec3(4, 1, 0)));
    // A parent below its own child would make a loop.
    EXPECT_THROW(parent.SetParent(&child), ArgumentError);

    // The child leaves its parent but keeps place, turn and scale in the world, so the same local
    // point stays at (4, 1, 0).
    child.SetParent(nullptr);
    EXPECT_THAT(MultiplyPoint(child.LocalToWorld(), kForward), IsNear(Vec3(4, 1, 0)));
}

TEST_F(SceneTest, ACopyRefersToItselfAndTakesOnlyTheListenersOfTheFile) {
    // The three marks are paths from the object itself: itself, its child, and back up from the
    // child.
    SceneObject& first = Instantiate(ReadTemplate(R"({"name": "a",
        "components": {"Probe": {"partner": "b", "marks": [".", "./b", "b/.."],
                                 "changed": [{"target": "b", "method": "SetNumber"}]}},
        "children": [{"name": "b", "components": {"Probe": {}}}]})"));
    Transform& outside = SceneObject::Create("outside").GetTransform();
    first.GetComponent<Probe>()->marks.emplace_back(outside);
    // Added by code and not by the file, so the copy must not have it; the test fails if the copy
    // calls it.
    first.GetComponent<Probe>()->changed.AddListener([](int) { ADD_FAILURE(); });

    const Probe& copy = *Instantiate(first).GetComponent<Probe>();
    Transform& root = copy.GetTransform();
    // References within the copied tree now lead to the copy, while the one to an object outside
    // stays as it was.
    EXPECT_THAT(copy.marks, ElementsAre(&root, &root.Child(0), &root, &outside));
    copy.changed.Invoke(4);
    EXPECT_EQ(copy.partner->number, 4);
    EXPECT_EQ(first.GetComponent<Probe>()->partner->number, 0);
}

TEST_F(SceneTest, AnInstanceInASceneOverridesItsTemplate) {
    WriteFile("pair.template.json", AsBytes(R"({"version": 1, "root": {"name": "pair", "position": [1, 0, 0],
        "components": {"Probe": {"number": 1, "partner": "inner"}},
        "children": [{"name": "inner", "components": {"Probe": {"number": 2}}}]}})"));
    // The partner named for the inner object of a belongs to b, which comes later in the file.
    // References can therefore be resolved only once all objects exist.
    LoadScene(R"([{"name": "a", "template": "pair.template.json", "components": {"Probe": {"number": 3}},
                   "overrides": {"inner": {"components": {"Probe": {"partner": "b/inner"}}}}},
                  {"name": "b", "template": "pair.template.json"}])");
    EXPECT_EQ(ProbeOf("a").number, 3);
    // The scene gives no position, so the template's stays.
    EXPECT_EQ(ProbeOf("a").GetTransform().Position(), kRight);
    EXPECT_EQ(ProbeOf("a").partner->partner, ProbeOf("b").partner);
}

TEST_F(SceneTest, AMalformedSceneGivesOneErrorAndLeavesTheRunningOneAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"name": "a",]])", "line 1, column 41"},
        {R"([{"position": 1}])", "an object has no \"name\""},
        {R"([{"name": "a", "colour": 1}])", "a.colour: an object has no such field"},
        {R"([{"name": "a", "children": 1}])", "a: expected a list"},
        {R"([{"name": "a", "layer": 32}])", "a.layer: there is no layer 32"},
        {R"([{"name": "a", "template": "none.template.json"}])", "a.template: there is no \"none"},
        {R"([{"name": "a", "components": {"Prob": {}}}])", "a.Prob: there is no such component"},
        {R"([{"name": "a", "components": {"Probe": {"numbr": 1}}}])",
         "a.Probe.numbr: Probe has no such field"},
        {R"([{"name": "a", "components": {"Probe": {"number": "1"}}}])",
         "a.Probe.number: expected an integer"},
        {R"([{"name": "a", "components": {"Probe": {"marks": ["./b"]}}}])",
         "a.Probe.marks[0]: there is no object"},
        {R"([{"name": "b"}, {"name": "a", "components": {"Probe": {"partner": "b"}}}])",
         "\"b\" has no Probe"},
        {R"([{"name": "a"}, {"name": "a", "components": {"Probe": {"partner": "a"}}}])", "several objects"},
        {R"([{"name": "a", "components": {"Probe": {"changed": [[".", "Nope"]]}}}])",
         "has no method \"Nope\""},
    };
    const Ref<SceneObject> running = SceneObject::Create("running");
    const size_t objects = Object::LiveCount();
    // The name of the scene picks the case: "a" is the first, "b" the second.
    SceneManager::Current().SetSource(
        [&](std::string_view index) { return ReadScene(cases[index[0] - 'a'].first); });
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A scene that cannot be read gives no load to wait for. The steps after it would bring
        // out a second error or a late change.
        EXPECT_FALSE(SceneManager::Current().LoadAsync(std::string(1, static_cast<char>('a' + i))));
        Step(3);
        EXPECT_THAT(console.TakeErrors(),
                    ElementsAre(AllOf(HasSubstr("test.scene.json: "), HasSubstr(cases[i].second))));
    }
    EXPECT_TRUE(running);
    // Some cases fail with objects partly described, and none of these may be left over.
    EXPECT_EQ(Object::LiveCount(), objects);
}

TEST_F(SceneTest, ASceneWaitsAtItsGateAndReplacesAllButWhatIsKept) {
    SceneManager& scenes = SceneManager::Current();
    // Each scene has one object with the scene's own name, so finding it tells whether the scene
    // is there.
    scenes.SetSource([&](std::string_view name) {
        auto file = ReadScene(fmt::format(R"([{{"name": "{}"}}])", name));
        file->SetName(std::string(name));
        return file;
    });
    SceneObject::Create("old");
    SceneObject::Create("kept").KeepAcrossScenes();
    const auto load = scenes.LoadAsync("next");
    // Held back, the load gets as far as ready and no further, and the old scene stays whole
    // meanwhile.
    load->SetAllowActivation(false);
    Step(5);
    EXPECT_EQ(load->Progress(), SceneLoad::kReadyProgress);
    EXPECT_TRUE(SceneObject::Find("old"));

    load->SetAllowActivation(true);
    // Asked for while the first load is still under way. It must come after that one, or the
    // change of scene would sweep it away.
    scenes.LoadAsync("extra", LoadMode::Additive);
    Step(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(SceneObject::Find("old"));
    EXPECT_TRUE(SceneObject::Find("kept") && SceneObject::Find("next") && SceneObject::Find("extra"));

    EXPECT_TRUE(scenes.UnloadAsync("extra"));
    Step();
    EXPECT_FALSE(SceneObject::Find("extra"));
    // By now this is the only scene left, and it cannot be unloaded.
    EXPECT_FALSE(scenes.UnloadAsync("next"));
}

}  // namespace
}  // namespace engine
