/*
 * Runs small scripts inside the host and checks how script classes and C++ objects call each
 * other. A test loads a script, usually through its Main, steps the world or calls a function, and
 * compares the notes the script left, in order; taking the notes also clears them. The Binders
 * tests cover entities, callbacks and views attached to scene objects. The Adaptors tests mostly
 * create script classes as host types and call them from C++, including what happens when a method
 * is absent or has the wrong shape.
 */
#include "engine/scene/scene_object.h"
#include "framework/data/i18n_config.h"
#include "scripthost/base_creature.h"
#include "scripthost/coded_streams.h"
#include "scripthost/collections.h"
#include "scripthost/game_view.h"
#include "scripthost/hotfix_manager.h"
#include "scripthost/view_binder.h"
#include "support/allocation_count.h"
#include "support/script_test.h"

namespace {

using namespace engine;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Binders = support::ScriptTest;
using Adaptors = support::ScriptTest;

// Creates a script class by its dotted name, such as "Game.Shop", and returns it as the host type
// T, so that C++ calls on the result reach the script's overrides.
template <class T>
std::shared_ptr<T> Make(std::string_view typeName) {
    return HotfixManager::Instance().Instantiate<T>(typeName);
}

// The probe is one global object that is added, removed and added again. Its needUpdate flag
// starts out unset, so the first step brings no frame or late note; both appear only after Wake
// has set it.
TEST_F(Binders, AnEntityIsToldWhatItAskedFor) {
    RunMain(R"(
        class Probe : ComponentLikeEntity {
            void OnActivated() override { Note("activated"); }
            void OnBegin() override { Note("begin:" + transform.sceneObject.name); }
            void OnPhysicsStep() override { Note("step"); }
            void OnFrame() override { ComponentLikeEntity::OnFrame(); Note("frame"); }
            void OnLateFrame() override { Note("late"); }
            void OnRemoved() override { Note("removed"); }
        }
        Probe probe;
        SceneObject@ owner = SceneObject::Create("owner");
        void Main() { SceneObjectExtension::AddHotFixComponent(owner, probe); }
        void Wake() { probe.needUpdate = true; }
        void Remove() { SceneObjectExtension::RemoveHotFixComponent(owner, probe); }
        void End() { Destroy(owner); })");
    Step();
    EXPECT_EQ(TakeNotes(), "activated begin:owner");

    Call("Wake");
    world.Step(0.02f);
    EXPECT_EQ(TakeNotes(), "step frame late");

    // The second removal finds nothing left to remove and must not lead to another "removed".
    Call("Remove");
    Call("Remove");
    Step();
    EXPECT_EQ(TakeNotes(), "removed");

    Call("Main");
    // No step runs after this second Main, so activation and begin are noted without waiting for a
    // frame. Destroying the owner, unlike removing the entity, adds no "removed".
    Call("End");
    world.FinishDestruction();
    EXPECT_EQ(TakeNotes(), "activated begin:owner");
}

// Entity 1 adds entity 2 to the same object from its own OnFrame, and entity 2 removes itself from
// within its own. A single step must visit both, so the walk has to cope with a list that grows
// and shrinks under it. Each clears needUpdate, and the note after the removal shows that the
// running callback is still finished.
TEST_F(Binders, TheWalkVisitsANewEntityAndSurvivesARemoval) {
    RunMain(R"(
        class Once : ComponentLikeEntity {
            Once(int id) { this.id = id; needUpdate = true; }
            void OnFrame() override {
                if (id == 1) SceneObjectExtension::AddHotFixComponent(transform.sceneObject, Once(2));
                if (id == 2) SceneObjectExtension::RemoveHotFixComponent(transform.sceneObject, this);
                needUpdate = false;
                Note(id);
            }
            int id;
        }
        void Main() { SceneObjectExtension::AddHotFixComponent(SceneObject::Create("owner"), Once(1)); })");
    Step();
    EXPECT_EQ(TakeNotes(), "1 2");
}

TEST_F(Binders, CallbacksRunInTheirTurn) {
    RunStatements(R"(
        Host::BehaviourBinder@ binder = BehaviourBinder::AddTo(SceneObject::Create("owner"));
        @binder.startCallback = function() { Note("start"); };
        @binder.fixedUpdateCallback = function() { Note("step"); };
        @binder.updateCallback = function() { Note("frame"); };
        @binder.lateUpdateCallback = function() { Note("late"); };)");
    // Slightly longer than the 0.02 s that gave a physics step above, so that one fixed update
    // falls into this frame. The start callback has to come before it.
    world.Step(0.021f);
    EXPECT_EQ(TakeNotes(), "start step frame late");
}

// A lookup compares the name an entity reports through ToString, and only its last part: Disguised
// answers "Other.Lock" and is found as Game::Lock. With two Doors on one object the first one
// added wins. The search through children covers three objects but gives two entries, the first
// Door and a null, which fits one entry for each object that holds entities: child holds only
// Disguised, and bare holds nothing.
TEST_F(Binders, EntitiesAreFoundByTheNameOfTheirType) {
    RunMain(R"(
        namespace Game {
            class Door : ComponentLikeEntity {}
            class Lock : ComponentLikeEntity {}
            class Disguised : ComponentLikeEntity { string ToString() { return "Other.Lock"; } }
        }
        void Main() {
            SceneObject@ root = SceneObject::Create("root");
            SceneObject@ child = SceneObject::Create("child", root.transform);
            SceneObject::Create("bare", root.transform);
            Check(SceneObjectExtension::GetHotFixComponent(root, typeof<Game::Door>()) is null);

            Game::Door first, second;
            Game::Disguised disguised;
            SceneObjectExtension::AddHotFixComponent(root, first);
            SceneObjectExtension::AddHotFixComponent(root, second);
            SceneObjectExtension::AddHotFixComponent(child, disguised);
            Check(SceneObjectExtension::GetHotFixComponent(root, typeof<Game::Door>()) is first);
            Check(SceneObjectExtension::GetHotFixComponent(child, typeof<Game::Lock>()) is disguised);

            auto found = SceneObjectExtension::GetHotFixComponentInChildren(root, typeof<Game::Door>());
            Check(found.length() == 2 && found[0] is first && found[1] is null);
            SceneObjectExtension::DestroyChildren(root);
        })");
    // Counted after a step, which leaves time for destruction that is put off to the end of a
    // frame.
    Step();
    EXPECT_EQ(SceneObject::Find("root")->GetTransform().ChildCount(), 0);
}

TEST_F(Binders, AFailingEntityIsLoggedAndRunsAgain) {
    RunMain(R"(class Faulty : ComponentLikeEntity {
            Faulty() { needUpdate = true; }
            void OnFrame() override { gone.SetActive(false); }
            SceneObject@ gone = SceneObject::Create("gone");
        }
        void Main() {
            Faulty faulty;
            DestroyNow(faulty.gone);
            SceneObjectExtension::AddHotFixComponent(SceneObject::Create("owner"), faulty);
        })");
    // Two steps give two equal errors, so a failure neither removes the entity nor switches off
    // its updates.
    Step(2);
    const auto failure = AllOf(HasSubstr("test.as:3"), HasSubstr("destroyed"));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(failure, failure));
}

TEST_F(Binders, AWarmFrameAllocatesNothing) {
    RunMain(R"(
        class Walker : ComponentLikeEntity {
            Walker() { needUpdate = true; }
            void OnFrame() override { transform.position = transform.position + Vec3::up * Time::delta; }
        }
        void Tick() {}
        void Main() {
            SceneObject@ owner = SceneObject::Create("owner");
            SceneObjectExtension::AddHotFixComponent(owner, Walker());
            @BehaviourBinder::Of(owner).updateCallback = Tick;
        })");
    // The first steps may allocate while things are set up; only the three after them are
    // measured. The empty Tick callback puts the binder's own call into the measurement too.
    Step(3);
    const auto before = support::AllocationCount();
    Step(3);
    EXPECT_EQ(support::AllocationCount(), before);
    // Six steps ran in all, and each moved the object up by one frame's time, so the entity was
    // active during the measured frames and not merely idle.
    EXPECT_NEAR(SceneObject::Find("owner")->GetTransform().Position().y, 6 * kFrame, 1e-5);
}

// Shared by the two window tests. The base constructor already gives the window its binder, and
// the Check shows that Create returns that same one for the same object instead of adding another.
// The window is kept in a global, so IsDetached can still ask it after its scene object has been
// destroyed.
constexpr const char* kWindow = R"(
    class Window : GameView {
        Window(SceneObject@ root) { super(root); @sceneObject = root; }
        void Opened() { Note("opened"); }
    }
    Window@ window;
    void Main() {
        SceneObject@ root = SceneObject::Create("window");
        @window = Window(root);
        Check(window.vb is ViewBinder::Create(root));
        SceneObjectExtension::AddHotFixViewComponent(root, window);
        @window.vb.openAniEndCallback = Action(window.Opened);
        window.vb.RunDefaultAni();
    }
    bool IsDetached() { return window.sceneObject is null; })";

TEST_F(Binders, AWindowPopsUpAndSaysSoOnce) {
    RunMain(kWindow);
    const Transform& window = SceneObject::Find("window")->GetTransform();
    // The scale is zero before any step, so the window cannot show at full size before its
    // animation begins.
    EXPECT_EQ(window.LocalScale(), Vec3(0));
    // One long step lands where the scale has passed 1 and is on its way back. The end callback
    // must not have run yet; after another half second the scale is exactly 1 and "opened" has
    // been noted once.
    world.Step(0.3f);
    EXPECT_NEAR(window.LocalScale().x, 1.01f, 1e-3);
    EXPECT_EQ(TakeNotes(), "");
    StepSeconds(0.5f);
    EXPECT_EQ(window.LocalScale(), Vec3(1));
    EXPECT_EQ(TakeNotes(), "opened");
}

TEST_F(Binders, AWindowClosedWhileItOpensJustEnds) {
    RunMain(kWindow);
    Step();
    // Destroyed after a single step, with the animation still running. The second that follows is
    // longer than the whole animation, so an end callback left behind would show up as "opened".
    Destroy(SceneObject::Find("window"));
    StepSeconds(1);
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_TRUE(Call("IsDetached").As<bool>());
}

// FindUI takes the wanted type from the handle it fills, be it a component or the scene object
// itself. On failure it returns false and clears the handle: label held a valid Text before the
// search for "no/such" and is null afterwards. The menu is made without a root, so it has no
// binder yet but can already carry data.
TEST_F(Binders, AViewFindsItsPartsAndHearsItsWindow) {
    RunMain(R"(
        class Menu : GameView {}
        void Main() {
            SceneObject@ root = SceneObject::Create("root");
            Text@ made = Text::AddTo(SceneObject::Create("label", SceneObject::Create("bar", root.transform).transform));
            Text@ label; Button@ button; SceneObject@ bar;
            Check(GameView::FindUI(root.transform, "bar/label", @label) && label is made);
            Check(GameView::FindUI(root.transform, "bar", @bar) && bar.name == "bar");
            Check(!GameView::FindUI(root.transform, "bar/label", @button) && button is null);
            Check(!GameView::FindUI(root.transform, "no/such", @label) && label is null);

            Menu menu;
            menu.data = 3;
            Check(menu.vb is null && int(menu.data) == 3);
            SceneObjectExtension::AddHotFixViewComponent(root, menu);
            Check(SceneObjectExtension::GetHotFixViewComponent(root, typeof<Menu>()) is menu);
            SceneObjectExtension::RemoveHotFixViewComponent(root, menu);
            Check(SceneObjectExtension::GetHotFixViewComponent(root, typeof<Menu>()) is null);

            Host::ViewBinder@ binder = ViewBinder::Of(root);
            binder.OnWinClose();
            @binder.onWinCloseCallback = function() { Note("close"); };
            @binder.onWinFocusCallback = function() { Note("focus"); };
            @binder.onPrewarmCallback = function() { Note("prewarm"); };
            binder.OnWinPrewarm(); binder.OnWinFocus(); binder.OnWinClose();
        })");
    // OnWinClose was called once before its callback was set and did nothing, so "close" appears
    // only for the later call. The notes follow the order of the calls, not that of the
    // assignments.
    EXPECT_EQ(TakeNotes(), "prewarm focus close");
    EXPECT_THAT(console.Take(ConsoleLevel::Info), Contains(HasSubstr("can't not find no/such")));
}

// Each override calls its base method, which must run the host's implementation directly; going
// through the override again would recurse. "callback" therefore appears once, from the base
// OnBegin. The script objects are temporaries in Main, yet their overrides run in later steps, so
// they must be kept alive beyond that function.
TEST_F(Adaptors, AScriptBinderReachesItsBaseOnce) {
    RunMain(R"(
        class Eager : BehaviourBinder {
            Eager(SceneObject@ owner) { super(owner); @binder.startCallback = function() { Note("callback"); }; }
            void OnBegin() override { Note("begin"); BehaviourBinder::OnBegin(); }
        }
        class Sheet : ViewBinder {
            Sheet(SceneObject@ owner) { super(owner); @binder.updateCallback = function() { Note("frame"); }; }
            void OnRemoved() override { Note("removed"); ViewBinder::OnRemoved(); }
        }
        void Main() {
            SceneObject@ eager = SceneObject::Create("eager"), sheet = SceneObject::Create("sheet");
            Check(Eager(eager).binder is BehaviourBinder::Of(eager) && Sheet(sheet).binder is ViewBinder::Of(sheet));
        })");
    Step();
    // Destroys at once, so "removed" is noted without another step.
    DestroyNow(SceneObject::Find("sheet"));
    EXPECT_EQ(TakeNotes(), "begin callback frame removed");
}

// Shop overrides with matching parameters and is called. The BindSingleUI of Odd takes no
// parameter, so a call with one passes it by and "wrong" is never noted; its other calls also fall
// back quietly to the host's defaults. Without a ToString of its own, a view gives its dotted type
// name.
TEST_F(Adaptors, AViewIsForwardedByNameAndParameterCount) {
    Load(R"(namespace Game {
        class Shop : GameView {
            void BindUI() override { Note("ui"); }
            void BindSingleUI(SceneObject@ root) override { GameView::BindSingleUI(root); Note(root.name); }
            void OnBegin() override { GameView::OnBegin(); Note("begin"); }
        }
        class Odd : GameView { void BindSingleUI() { Note("wrong"); } string ToString() { return "odd one"; } }
    })");
    const Ref<SceneObject> root = SceneObject::Create("root");
    for (const auto& [type, text] : {std::pair{"Game.Shop", "Game.Shop"}, {"Game.Odd", "odd one"}}) {
        const auto view = Make<GameView>(type);
        view->BindUI();
        view->BindSingleUI(root);
        view->OnBegin();
        EXPECT_EQ(view->ToString(), text);
    }
    EXPECT_EQ(TakeNotes(), "ui root begin");
}

// Arguments and fields cross in both directions. The script reads AtkCdTime, set to 3 from C++,
// through the attacker it is handed, and its change to IsAlive is seen by the host.
TEST_F(Adaptors, ACreatureSharesItsStateWithTheHost) {
    Load(R"(class Wolf : BaseCreature {
        void OnFrame() override { BaseCreature::OnFrame(); Note("frame"); }
        void HandleDamage(double damage, const string&in desc, BaseCreature@ attack, EnumDamageType type, int skill) override {
            Note(Format("{0} {1} {2} {3}", damage, desc, attack.AtkCdTime, skill));
            @CurAtkableTarget = attack;
            TargetsInAtk.insertLast(attack);
            IsAlive = false;
        }
        void Death() override { Note("death"); }
    })");
    const auto wolf = Make<BaseCreature>("Wolf"), other = Make<BaseCreature>("Wolf");
    other->AtkCdTime = 3;
    EXPECT_TRUE(wolf->IsAlive);
    wolf->HandleDamage(2.5, "bite", other.get(), EnumDamageType::KNormal, 7);
    // Wolf has no Rec, so this call leaves no note, and "death" follows the damage directly.
    wolf->Rec();
    wolf->Death();
    // The same script class can also be created as a plain entity, and OnFrame still reaches its
    // override.
    Make<ComponentLikeEntity>("Wolf")->OnFrame();
    EXPECT_EQ(TakeNotes(), "2.5 bite 3 7 death frame");
    EXPECT_FALSE(wolf->IsAlive);
}

// These interfaces treat their methods as optional. An absent one gives a neutral result: nothing
// happens, no enumerator, or false even for equal values such as 3 and 3. A method that exists but
// returns the wrong type raises InvalidCastError instead of being ignored.
TEST_F(Adaptors, InterfacesForwardOrFallBack) {
    Load(R"(
        class Full : IConfig, IEnumerable, IEqualityComparer {
            void JustForCahche() { Note("cache"); }
            Enumerator@ GetEnumerator() { return Enumerator(array<int> = {4, 5}); }
            bool Equals(int a, int b) { return a % 10 == b % 10; }
            int GetHashCode(int value) { return value % 10; }
        }
        class Bare : IConfig, IEnumerable, IEqualityComparer {}
        class Wrong : IEnumerable, IEqualityComparer {
            string GetEnumerator() { return "no"; }
            string GetHashCode(int) { return "no"; }
        })");
    Make<IConfig>("Full")->JustForCahche();
    Make<IConfig>("Bare")->JustForCahche();
    EXPECT_EQ(TakeNotes(), "cache");

    std::vector<int> walked;
    // MoveNext has to come before the first Current. The object that made the enumerator is a
    // temporary and gone once the loop starts, so the enumerator must work without it.
    for (const auto each = Make<IEnumerable>("Full")->GetEnumerator(); each->MoveNext();)
        walked.push_back(each->Current().As<int>());
    EXPECT_THAT(walked, ElementsAre(4, 5));
    EXPECT_EQ(Make<IEnumerable>("Bare")->GetEnumerator(), nullptr);
    EXPECT_THROW(Make<IEnumerable>("Wrong")->GetEnumerator(), InvalidCastError);

    EXPECT_TRUE(Make<IEqualityComparer>("Full")->Equals(3, 13));
    EXPECT_EQ(Make<IEqualityComparer>("Full")->GetHashCode(17), 7);
    EXPECT_FALSE(Make<IEqualityComparer>("Bare")->Equals(3, 3));
    EXPECT_THROW(Make<IEqualityComparer>("Wrong")->GetHashCode(1), InvalidCastError);
}

// A tag is the field number times eight plus the wire type: 8 is field 1 as a varint, 18 and 26
// are fields 2 and 3 with a length in front. CalculateSize must agree with WriteTo, because the
// length of a nested message is written before its content. Its constants count the tags, one byte
// each: two that are written in any case and one more for a child. The id is written as 64 bits,
// so -1 takes ten bytes.
constexpr const char* kMessages = R"(
    class Node : IMessage {
        void MergeFrom(CodedInputStream@ input) {
            for (uint tag = input.ReadTag(); tag != 0; tag = input.ReadTag()) {
                if (tag == 8) id = input.ReadInt32();
                else if (tag == 18) name = input.ReadString();
                else if (tag == 26) input.ReadMessage(@child = Node());
                else input.SkipLastField();
            }
        }
        void WriteTo(CodedOutputStream@ output) {
            output.WriteTag(1, WireType::Varint);
            output.WriteInt64(id);
            output.WriteTag(2, WireType::LengthDelimited);
            output.WriteString(name);
            if (child is null) return;
            output.WriteTag(3, WireType::LengthDelimited);
            output.WriteMessage(child);
        }
        int CalculateSize() {
            return 2 + CodedOutputStream::ComputeInt64Size(id) + CodedOutputStream::ComputeStringSize(name) +
                   (child is null ? 0 : 1 + CodedOutputStream::ComputeMessageSize(child));
        }
        int id; string name; Node@ child;
    }
    IMessage@ NewNode() { return Node(); }
    namespace Game { class Sizeless : IMessage {} }
    void Main() {
        Node node;
        node.id = -1;
        @node.child = Node();
        node.child.name = "leaf";
        Node@ read = cast<Node>(Message::ParseFrom(NewNode, Message::ToByteArray(node)));
        Check(read.id == -1 && read.child.name == "leaf" && read.child.child is null);
    })";

TEST_F(Adaptors, MessagesUseTheProtocolBuffersWireFormat) {
    RunMain(kMessages);

    const auto node = Make<IMessage>("Node");
    // The bytes 0x96 0x01 are 0x16 + (1 << 7) = 150. Tag 0x25 is field 4 with four fixed bytes,
    // which Node does not know; it has to be skipped whole for the name to be found, and it is
    // missing from the output.
    CodedInputStream input({0x08, 0x96, 0x01, 0x25, 1, 2, 3, 4, 0x12, 2, 'h', 'i'});
    node->MergeFrom(input);
    CodedOutputStream output;
    node->WriteTo(output);
    EXPECT_THAT(output.ToByteArray(), ElementsAre(0x08, 0x96, 0x01, 0x12, 2, 'h', 'i'));

    // In turn: a tag without its value, a string of 9 bytes with one present, a nested message of
    // 127 bytes with none, a zero tag, and wire type 7, which the format does not define. The zero
    // must be refused because ReadTag returns 0 to mean the end of the input.
    for (const Bytes& bad : {Bytes{0x08}, Bytes{0x12, 9, 'h'}, Bytes{0x1a, 0x7f}, Bytes{0}, Bytes{0x27}}) {
        CodedInputStream malformed(bad);
        EXPECT_THAT([&] { node->MergeFrom(malformed); }, ThrowsMessage<ScriptError>(HasSubstr("malformed")));
    }
    // Here an absent method is an error, unlike in the optional interfaces above: without a size
    // no message can be framed. The text names the class, method, interface and parameter count.
    EXPECT_THAT([] { Make<IMessage>("Game.Sizeless")->CalculateSize(); },
                ThrowsMessage<InvalidOperationError>(
                    "can't find the method: Game.Sizeless.CalculateSize:IMessage, paramCount=0"));
}

}  // namespace
