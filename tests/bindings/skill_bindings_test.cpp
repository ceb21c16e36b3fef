/*
 * Plays short animations on a fighter from a script and checks that what happens during them is
 * reported back. The fixture writes the animation file and loads a scene that uses it, and a test
 * then starts an animation, steps the world and reads the notes.
 */
#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/scene/template.h"
#include "gameplay/skills/skill_event_edit.h"
#include "support/script_test.h"

using namespace engine;

namespace {

class SkillBindings : public support::ScriptTest {
protected:
    SkillBindings() {
        RegisterAllTypes();
        // Has to be written before LoadScene, because the scene's SkeletonAnimation names it.
        WriteFile("moves.animations.json",
                  AsBytes(R"({"version": 1, "states": {"jab": {"length": 0.2}, "rest": {"length": 0.2}}})"));
        LoadScene(R"([{"name": "fighter", "components": {
            "SkeletonAnimation": {"skeletonData": "moves.animations.json"}, "SkillEventEdit": {}, "AnimatorWrapper": {}}}])");
    }
};

// `jab` loops and would complete every 0.2 seconds, but its callback puts `rest` on the track in
// its place, so it is noted once. Its entry is still read after that replacement. `rest` does not
// loop and completes once within the second.
TEST_F(SkillBindings, ATrackEntryCallsBackAndMayBeReplacedMeanwhile) {
    RunMain(R"(
        SkeletonAnimation@ skeleton;
        void Completed(TrackEntry@ entry) {
            skeleton.SetAnimation(0, "rest", false).AddCompleted(function(rest) { Note(rest.animationName); });
            Note(entry.animationName);
        }
        void Main() {
            @skeleton = SkeletonAnimation::Of(SceneObject::Find("fighter"));
            skeleton.SetAnimation(0, "jab", true).AddCompleted(Completed);
        })");
    StepSeconds(1);
    EXPECT_EQ(TakeNotes(), "jab rest");
}

TEST_F(SkillBindings, AScriptHearsTheEventsOfWhatItPlays) {
    SceneObject::Find("fighter")->GetComponent<SkillEventEdit>()->evtInfos = {
        {.evtType = EnumEvtType::kFX, .fxIndex = "spark"}};
    RunMain(R"(
        void Spawn(const object&in argument) {
            RoleEditInfo effect = RoleEditInfo(argument);
            Note(effect.fxIndex + " in " + effect.parent.sceneObject.name);
        }
        void Main() {
            RoleEditEventManager::AddEvtListener(RoleEditEvtEnum::kSpawnFX, Spawn);
            AnimatorWrapper::Of(SceneObject::Find("fighter")).PlayAni("jab", false);
        })");
    Step(3);
    EXPECT_EQ(TakeNotes(), "spark in FXRoot");
}

}  // namespace
