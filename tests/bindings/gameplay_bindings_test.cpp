/*
 * Drives the gameplay bindings from scripts and checks them through script assertions, notes, or
 * the native objects behind them. Components are created either in C++ or by the script, and both
 * sides then work on the same instance. Time moves when a test steps the world, so countdowns and
 * callbacks can be checked at exact moments. Types named in a template have to be registered
 * before that template is read.
 */
#include "engine/core/files.h"
#include "engine/motion/register_types.h"
#include "engine/scene/template.h"
#include "engine/ui/register_types.h"
#include "framework/core/runloop.h"
#include "gameplay/level/enemy_teleporter.h"
#include "support/loopback_server.h"
#include "support/script_test.h"

namespace {

using namespace engine;
using testing::Contains;
using testing::Pair;

using GameplayBindings = support::ScriptTest;

// Clear must drop the first batch, so the portal is left with the one of 4 enemies.
TEST_F(GameplayBindings, WavesAreFedToThePortal) {
    const auto& portal = SceneObject::Create("portal").AddComponent<EnemyTeleporter>();
    RunMain(R"(
        void Counted(const object&in left) { Note(float(left)); }
        void Main() {
            CrossCtxEvtManager::AddEvtListener(CrossConst::REFRESH_WAVE_CD, Counted);
            EnemyTeleporter@ portal = EnemyTeleporter::Instance;
            portal.AddEnemyBatch(1, 1);
            portal.Clear();
            portal.AddEnemyBatch(1, 4);
            portal.Begin();
        })");
    // Asserts rather than expects, because the next line indexes the first element.
    ASSERT_EQ(portal.enemyBatches.size(), 1u);
    EXPECT_EQ(portal.enemyBatches[0].count, 4);
    // Throws away what Begin itself may have announced, so the next note comes from the step
    // alone: 1 second less 0.25 leaves 0.75.
    TakeNotes();
    world.Step(0.25f);
    EXPECT_EQ(TakeNotes(), "0.75");
}

// The animation file and the Animator type must both be in place before the template that names
// them is instantiated.
TEST_F(GameplayBindings, AnAnimationCallsBackAtItsEnd) {
    RegisterMotionTypes();
    WriteFile("wave.animations.json", AsBytes(R"({"version": 1, "states": {"wave": {"length": 0.2}}})"));
    Instantiate(ReadTemplate(
        R"({"name": "figure", "components": {"Animator": {"animations": "wave.animations.json"}}})"));
    RunStatements(
        R"(AniWrapper::AddTo(SceneObject::Find("figure")).Play("wave", function() { Note("waved"); });)");
    // Nothing may be noted at the start. The clip lasts 0.2 seconds, so stepping 0.5 passes its
    // end.
    EXPECT_EQ(TakeNotes(), "");
    StepSeconds(0.5f);
    EXPECT_EQ(TakeNotes(), "waved");
}

// Shuffles numbers, strings and script objects, then sorts to show that nothing was lost or
// doubled. The strings are parsed first, since as text "10" would sort before "2". An order left
// unchanged by chance is one in 20 factorial.
TEST_F(GameplayBindings, ShufflingKeepsEveryElementOfAnyType) {
    RunMain(R"(
        class Card { int id; }
        void Main() {
            array<int> numbers;
            array<string> texts;
            array<Card> cards(20);
            for (int i = 0; i < 20; ++i) { numbers.insertLast(i); texts.insertLast("" + i); cards[i].id = i; }
            const array<int> before = numbers;
            GameUtil::Shuffle(numbers);
            GameUtil::Shuffle(texts);
            GameUtil::Shuffle(cards);
            Check(numbers != before);

            array<int> ids, parsed;
            for (int i = 0; i < 20; ++i) { ids.insertLast(cards[i].id); parsed.insertLast(int(parseInt(texts[i]))); }
            Check(ids != before && parsed != before);
            numbers.sortAsc(); ids.sortAsc(); parsed.sortAsc();
            Check(numbers == before && ids == before && parsed == before);
        })");
}

// GetLineCount rounds up: 7 items at 3 per line need 3 lines. CustomSetActive must accept null.
// The data sent to the server arrives in the query, with the number as text.
TEST_F(GameplayBindings, Utilities) {
    Zol::Runloop::Instance();
    support::LoopbackServer server;
    Load(R"(void Main(const string&in url) {
        Check(GameUtil::IsMobile() && GameUtil::GetLineCount(7, 3) == 3);
        SceneObject@ lamp = SceneObject::Create("lamp");
        SceneObjectExtention::CustomSetActive(lamp, false);
        SceneObjectExtention::CustomSetActive(null, false);
        Check(!lamp.activeSelf);
        GameUtil::SendDataToServer(url, {{"level", 3}});
    })");
    Call("Main", {server.Url("/report")});
    StepUntil([&] { return !server.Requests().empty(); });
    EXPECT_THAT(server.Requests()[0].query, Contains(Pair("level", "3")));
}

// With a dot at TopLeft that corner is refused, while the button can still take one elsewhere. The
// polygon test ignores height: in x and z, (1, 1) lies inside the triangle, as 1 + 1 is below 4,
// and (3, 3) lies outside.
TEST_F(GameplayBindings, BadgesPolygonsAndShakes) {
    Load(R"(void Main(Template@ badge) {
        SceneObject@ button = RectTransform::AddTo(SceneObject::Create("button")).sceneObject;
        Check(GameUtil::AddRedDot(badge, button, RedDotPos::TopLeft));
        Check(GameUtil::CheckCanAddRedDot("button") && !GameUtil::CheckCanAddRedDot("button", "TopLeft"));
        Check(GameUtil::RemoveRedDot(button, RedDotPos::TopLeft));

        array<Vec3> corner = {Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(0, 0, 4)};
        Check(GameUtil::IsInPolygonXZ(Vec3(1, 9, 1), corner) && !GameUtil::IsInPolygonXZ(Vec3(3, 0, 3), corner));

        CameraShake::Instance.Shake(Camera::AddTo(SceneObject::Create("camera")), 3, 1);
        Check(CameraShake::Instance.isShake);
    })");
    RegisterUiTypes();
    Call("Main", {Value::Of(ReadTemplate(R"({"name": "dot", "components": {"RectTransform": {}}})"))});
}

}  // namespace
