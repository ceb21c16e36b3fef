/*
 * Exercises the engine's script API from inside scripts, covering maths, text, scene objects,
 * scene loading, controls, lists, tweens and delegates. Script code asserts with Check or records
 * values with Note, and the C++ side compares the notes, joined by spaces in the order they were
 * made. Tests whose effects need time step the engine before reading them. Where a script needs a
 * C++ object, a loader or an extra function, the test supplies it before the script runs.
 */
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/scene/template.h"
#include "engine/ui/item_pool.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/register_types.h"
#include "scripthost/coded_streams.h"
#include "support/script_test.h"

namespace {

using namespace engine;

using EngineBindings = support::ScriptTest;

// The two terms added to v cancel out, so it stays (1, 2, 2) with magnitude sqrt(1 + 4 + 4) = 3,
// while scalar multiplication is tried from both sides. Random::Range(3, 4) can be compared with 3
// because the integer upper bound is exclusive.
TEST_F(EngineBindings, Mathematics) {
    RunStatements(R"(
        Vec3 v = Vec3(1, 2, 2);
        v += Vec3::up * 2 - 2 * Vec3(0, 1, 0);
        Check(v.magnitude == 3 && v.normalized == v / 3 && -v != v);
        Check(Quat::Euler(0, 90, 0) * Vec3::forward == Vec3::right);
        Check(Vec2::Lerp(Vec2::zero, Vec2(2, 4), 0.5f) == Vec2(1, 2));
        Check(Color::FromHex("#ff0000").WithAlpha(0) == Color(1, 0, 0, 0));
        Check(Rect(0, 0, 2, 4).center == Vec2(1, 2));
        Check(Math::Clamp(7, 1, 5) == 5 && Math::Max(0.5f, 0.25f) == 0.5f && sqrt(9.f) == 3);
        Check(Random::Range(3, 4) == 3);)");
}

// Lengths and offsets count characters, not UTF-8 bytes: "关卡1" has 3 characters in 7 bytes.
// Replace must not rescan what it inserted, or "a" to "aa" would never end.
TEST_F(EngineBindings, TextAndDates) {
    RunStatements(R"(
        Check(Format("{1}/{0:D2}", 3, "a") == "a/03");
        Check(String::Length("关卡1") == 3 && String::Substring("关卡1", 1, 1) == "卡");
        Check(String::Replace("a-a", "a", "aa") == "aa-aa");
        Check(String::FromBytes(String::ToBytes("é")) == "é");
        DateTime date = DatetimeHelper::GetDateTimeByUtcSeconds(951825723, 8);
        Note(Format("{0}-{1}-{2}", date.year, date.month, date.day));
        Note(Format("{0}:{1}:{2}", date.hour, date.minute, date.second));
        Check(DatetimeHelper::GetDateTime(1) < date);)");
    // 951825723 is 12:02:03 UTC on 29 February 2000, and the offset of 8 hours makes it 20:02:03.
    // A leap day also tests the calendar arithmetic, and plain {0} placeholders leave the numbers
    // unpadded.
    EXPECT_EQ(TakeNotes(), "2000-2-29 20:2:3");
}

// With root at (1, 0, 0) and the arm at (0, 2, 0) inside the copy, the arm's world position is (1,
// 2, 0). The final checks run in the same call as the destruction, so Exists and childCount must
// reflect it without waiting for a frame.
TEST_F(EngineBindings, ObjectsAndTemplates) {
    Load(R"(void Copy(Template@ original) {
        SceneObject@ root = SceneObject::Create("root");
        root.transform.position = Vec3(1, 0, 0);
        SceneObject@ copy = Instantiate(original, root.transform);
        Transform@ arm = copy.transform.Find("arm");
        Check(arm.position == Vec3(1, 2, 0) && arm.parent.parent is root.transform);
        Check(copy.transform.Find("leg") is null && Text::Of(copy) is null);

        Component@ image = Image::AddTo(arm.sceneObject);
        Check(Graphic::InChildren(root) is image && cast<Text>(image) is null);
        Destroy(image);
        DestroyNow(copy);
        Check(!Exists(arm) && !Exists(image) && Exists(root) && root.transform.childCount == 0);
    })");
    // The template is built in C++ and passed as an argument, which is why this test uses Load and
    // Call instead of RunMain.
    Call("Copy", {Value::Of(ReadTemplate(
                     R"({"name": "robot", "children": [{"name": "arm", "position": [0, 2, 0]}]})"))});
}

// The listener removes itself while it is being called, so two additive loads leave a single note.
// That note is True because an additive load does not make the new scene the active one.
TEST_F(EngineBindings, ScenesAreLoadedAndHeard) {
    SceneManager::Current().SetSource([&](std::string_view) { return ReadScene("[]"); });
    RunMain(R"(
        void Loaded(Scene@ scene, LoadMode mode) {
            Note(mode == LoadMode::Additive && scene !is SceneManager::activeScene);
            SceneManager::RemoveSceneLoaded(Loaded);
        }
        void Main() {
            SceneManager::AddSceneLoaded(Loaded);
            SceneManager::LoadAsync("first", LoadMode::Additive);
            SceneManager::LoadAsync("second", LoadMode::Additive);
        })");
    // Gives both asynchronous loads frames to finish; stopping after the first could hide a
    // listener that was never removed.
    Step(6);
    EXPECT_EQ(TakeNotes(), "True");
}

TEST_F(EngineBindings, Controls) {
    RunMain(R"(
        void Clicked() { Note("click"); }
        void Main() {
            Button@ button = Button::AddTo(SceneObject::Create("button"));
            button.onClick.AddListener(Clicked);
            button.onClick.Invoke();
            button.onClick.RemoveListener(Clicked);
            button.onClick.Invoke();
            button.rectTransform.sizeDelta = Vec2(30, 20);
            Check(button.rectTransform.size == Vec2(30, 20));

            Slider@ slider = Slider::AddTo(SceneObject::Create("slider"));
            slider.onValueChanged.AddListener(function(value) { Note(value); });
            slider.value = 7;

            Text@ label = Text::AddTo(SceneObject::Create("label"));
            label.text = "Play";
            label.text += "!";
            Note(label.text);
        })");
    // The second Invoke adds no click because the listener is gone by then. The slider reports 1,
    // not 7, since the value is clamped to its default range before listeners hear it.
    EXPECT_EQ(TakeNotes(), "click 1 Play!");
}

TEST_F(EngineBindings, ListsAskAScriptForTheirItems) {
    // Both list types must be registered before the templates below name them as components.
    RegisterUiTypes();
    const auto row = ReadTemplate(R"({"name": "Row", "components": {"RectTransform": {"sizeDelta": 50}}})");
    // Whatever bundle and asset are asked for, the loader answers with the same row of size 50, so
    // a view of 200 has room for only a few of the 1000 items.
    ItemPool::SetLoader([row](auto, auto, ItemTemplate& entry) { entry.itemTemplate = row; });
    for (const std::string type : {"RecyclingListView", "StaggeredGridView"}) {
        Instantiate(ReadTemplate(R"({"name": ")" + type + R"(", "components": {
            "RectTransform": {"sizeDelta": 200}, "ScrollRect": {"content": "Content"},
            ")" + type + R"(": {"itemTemplates": [{"bundleName": "ui", "assetName": "Row"}]}},
            "children": [{"name": "Content", "components": {"RectTransform": {}}}]})"));
    }
    // ScrollToItem(500) has to take effect at once, as the script reads the shown item in the next
    // statement. Moving that far pushes item 0 out of view, so it is recycled and ShownItem(0)
    // gives null. Grid item 8 must be present without any scrolling.
    RunMain(R"(
        RecyclingListView@ list = RecyclingListView::Of(SceneObject::Find("RecyclingListView"));
        StaggeredGridView@ grid = StaggeredGridView::Of(SceneObject::Find("StaggeredGridView"));
        int recycled;
        ListItem@ Fill(RecyclingView@ view, int index) {
            ListItem@ item = view.NewItem("Row");
            item.sceneObject.name = "row" + index;
            return item;
        }
        void Main() {
            @list.onItemRecycled = function(view, item) { ++recycled; };
            list.Init(1000, function(view, index) { return Fill(view, index); });
            grid.Init(1000, 3, function(view, index) { return Fill(view, index); });
            list.ScrollToItem(500);
            Note(list.ShownItem(500).sceneObject.name);
            Note(grid.ShownItem(8).sceneObject.name);
            Check(recycled > 0 && list.ShownItem(0) is null);
        })");
    EXPECT_EQ(TakeNotes(), "row500 row8");
    // The loader is static and would otherwise outlive this test, still holding its row template.
    ItemPool::SetLoader({});
}

// Join runs the second tween alongside the fade, and the appended callback waits for both, so it
// sees alpha 0.25 plus level 3, which is 3.25.
TEST_F(EngineBindings, TweensRunAndEndWithTheirTarget) {
    RunMain(R"(
        float level = 1;
        CanvasGroup@ group = CanvasGroup::AddTo(SceneObject::Create("group"));
        void Main() {
            Tween all = Tweens::NewSequence()
                .Append(Tweens::Fade(group, 0.25f, 0.1f))
                .Join(Tweens::To(function() { return level; }, function(value) { level = value; }, 3, 0.1f))
                .AppendCallback(function() { Note(group.alpha + level); });
            Check(all.isActive);

            Image@ doomed = Image::AddTo(SceneObject::Create("doomed"));
            Tweens::Fade(doomed, 0, 0.2f).SetEase(Ease::Linear).OnComplete(function() { Note("late"); });
            Destroy(doomed.sceneObject);
        })");
    // Half a second outlasts the 0.2 second fade too, so "late" would appear if that tween
    // outlived its destroyed target or still completed.
    StepSeconds(0.5f);
    EXPECT_EQ(TakeNotes(), "3.25");
}

TEST_F(EngineBindings, PlatformFacts) {
    RunStatements(R"(
        Preferences::SetInt("level", Preferences::GetInt("level", 4) + 1);
        Time::scale = 0.5f;
        Check(Screen::safeArea.width == Screen::width && Application::platform == "Android");
        Check(!Input::IsKeyHeld(Key::Escape));)");
    // The key starts out absent, so the script reads the default 4 and stores 5, which C++ then
    // finds in the same store.
    EXPECT_EQ(Preferences::GetInt("level"), 5);
    EXPECT_EQ(Time::Scale(), 0.5f);
}

/// The shapes that no other test hands to the host.
TEST_F(EngineBindings, EachDelegateShapeIsCalled) {
    using Message = std::shared_ptr<IMessage>;
    // These functions must be registered before the script that names them is compiled. Each one
    // calls its delegate straight away, and the null arguments show that a handler can be given an
    // empty object or message.
    api->Namespace("Take")
        .Function("Bool", [](Delegate<void(bool)> f) { f(true); })
        .Function("Int", [](Delegate<void(int)> f) { f(2); })
        .Function("Text", [](Delegate<void(std::string_view)> f) { f("three"); })
        .Function("IntText", [](Delegate<void(int, const std::string&)> f) { f(4, "five"); })
        .Function("Owner", [](Delegate<void(Ref<SceneObject>)> f) { f(SceneObject::Create("six")); })
        .Function("Pointer",
                  [](Delegate<void(SceneObject*, const PointerEvent&)> f) { f(nullptr, {.pointerId = 7}); })
        .Function("IntFunction", [](Delegate<int(int)> f) { return f(4); })
        .Function("Objects", [](Delegate<int(Value, Value)> f) { return f(10, 1); })
        .Function("Messages", [](Delegate<int(Message, Message)> f, Message a) { return f(a, nullptr); });
    RunMain(R"(
        class Ping : IMessage { int id = 10; }
        void Main() {
            Take::Bool(function(value) { Note(value); });
            Take::Int(function(value) { Note(value); });
            Take::Text(function(value) { Note(value); });
            Take::IntText(function(number, text) { Note(number); Note(text); });
            Take::Owner(function(owner) { Note(owner.name); });
            Take::Pointer(function(owner, pointer) { Note(pointer.pointerId); });
            Note(Take::IntFunction(function(value) { return 2 * value; }));
            Note(Take::Objects(function(a, b) { return int(a) - int(b); }));
            Note(Take::Messages(function(a, b) { return cast<Ping>(a).id; }, Ping()));
        })");
    // The values count upwards, so a lost or swapped argument stands out: doubling 4 gives 8, 10 -
    // 1 gives 9, and Ping's id gives 10.
    EXPECT_EQ(TakeNotes(), "True 2 three 4 five six 7 8 9 10");
}

}  // namespace
