/*
 * Checks how skill events are recorded, stored and played back in step with skeleton animations.
 * The editing fighter collects events in evtInfos and serializes them to JSON; a file under the
 * skill's id is then bound to an animation of the playing fighter, whose timeline raises the
 * events through RoleEditEventManager. The fixture's listeners turn them into words, so a test can
 * compare what was heard and in which order. A skill file has to be written before it is first
 * read, because both its content and its absence are remembered.
 */
#include <sstream>

#include <fmt/core.h>

#include "engine/core/files.h"
#include "framework/core/log.h"
#include "framework/data/path_helper.h"
#include "gameplay/component_test.h"
#include "gameplay/skills/animator_wrapper.h"
#include "gameplay/skills/role_edit_event_manager.h"
#include "gameplay/skills/skill_event_edit.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Evt = RoleEditEvtEnum;

namespace {

/// Two fighters: "Posed" is in edit mode, "Played" in playback mode.
class Skills : public ComponentTest {
protected:
    Skills() {
        PathHelper::Init({});
        LoadSceneFile("gameplay/components/scenes/skeletons.scene.json");
        Listen(Evt::kStartTrans, "start");
        Listen(Evt::kEndTrans, "end");
        Listen(Evt::kAtkTime, "attack");
        Listen(Evt::kSpawnFX, "fx");
        Listen(Evt::kShakeScreen, "shake");
        Listen(Evt::kStopFrame, "stop");
    }

    void Listen(Evt id, const std::string& word) {
        RoleEditEventManager::AddEvtListener(id, [this, word](const Value& argument) {
            // An event carries either a RoleEditInfo or just the sender's transform. With the
            // former, the effect's name is appended, so "fx" and "Spark" are heard as "fxSpark".
            const auto* edit = argument.TryGet<RoleEditInfo>();
            m_heard.push_back(word + (edit ? edit->info.fxIndex : ""));
            sender = edit ? edit->self : argument.As<Ref<Transform>>();
        });
    }
    // Empties the list as well, so each check sees only what was heard since the one before.
    std::vector<std::string> TakeHeard() { return std::exchange(m_heard, {}); }

    static std::string PathOf(int id) {
        return fmt::format("{}ExternalRes/Config/Evt/{}.ry", PathHelper::DataPath(), id);
    }
    // `events` is the inside of the JSON array: objects parted by commas, without brackets.
    static void WriteSkill(int id, const std::string& events) {
        WriteFile(PathOf(id), AsBytes("{\"evtInfos\": [" + events + "]}"));
    }

    static SkillEventEdit& Editor() { return Get<SkillEventEdit>("Posed"); }
    static SkillEventEdit& Timeline() { return Get<SkillEventEdit>("Played"); }
    static AnimatorWrapper& Player() { return Get<AnimatorWrapper>("Played"); }
    static SkeletonAnimation& Skeleton() { return Get<SkeletonAnimation>("Played"); }
    static float ArmOf(std::string_view fighter) {
        return Place(fighter).Find("Body/Arm")->LocalEulerAngles().z;
    }

    Ref<Transform> sender;

private:
    std::vector<std::string> m_heard;
};

TEST_F(Skills, TracksAddToTheSetUpPoseEachAtItsOwnPace) {
    Skeleton().SetAnimation(1, "wave", true)->timeScale = 2;
    Step(15);
    // The set-up pose gives 10, and the two tracks add 40 and 20 to it after 15 frames, half a
    // second.
    EXPECT_NEAR(ArmOf("Played"), 10 + 40 + 20, 0.1f);
    Player().Pause();
    Step(5);
    EXPECT_NEAR(Skeleton().Current(0)->TrackTime(), 0.5f, 1e-4f);
    Player().Resume();
    Step(45);
    // The five paused frames do not count: 0.5 + 45 / 30 = 2.
    EXPECT_NEAR(Skeleton().Current(0)->TrackTime(), 2, 1e-4f);
    // The tracks go first; one left running would pose the arm again in the next step.
    Skeleton().ClearTracks();
    Skeleton().SetToSetupPose();
    Step();
    EXPECT_NEAR(ArmOf("Played"), 10, 0.01f);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_THROW(Skeleton().SetAnimation(0, "dance", false), ArgumentError);
    EXPECT_THROW(Skeleton().Current(-1), ArgumentError);
}

TEST_F(Skills, ARecordedFilePlaysItsEventsOncePerPlaying) {
    SkillEventEdit& editor = Editor();
    editor.序列化id = 7;
    Step();
    EXPECT_THAT(editor.全部动画名_不可修改, ElementsAre("punch", "wave"));
    EXPECT_NEAR(ArmOf("Posed"), 30, 0.1f);
    // The first sphere's place is what the effect below is recorded with, which is why the JSON
    // starts with an x of 1.
    editor.AddSphereCollider().GetTransform().SetLocalPosition({1, 2, 3});
    editor.AddSphereCollider().SetActive(false);
    editor.RecordFXData(EnumFXPosType::kFollow, "Spark");
    editor.RecordEvt(EnumEvtType::kAtkEvt, "", 0);
    editor.RecordEvt(EnumEvtType::kFX, "ignored", 0);
    editor.ClearOtherSpheres();
    // Sets the time for what is recorded next: the effect and the attack lie before it, the shake
    // and the freeze at 0.75 seconds.
    editor.ParseRealTimeToNormal(0.75f);
    Step();
    EXPECT_EQ(editor.evtRoot->ChildCount(), 1);
    editor.RecordShakeScreenData(EnumShakeLevel::kLevel3);
    editor.RecordEvt(EnumEvtType::kStopFrame, "", 0.2f);

    std::ostringstream text;
    editor.SerializeEvt(text);
    EXPECT_THAT(text.str(), testing::StartsWith(R"({"evtInfos":[{"evtType":1,"posType":1,"pos":{"x":1)"));
    WriteFile(PathOf(7), AsBytes(text.str()));

    Player().BindAniToEvt("punch", 7);
    // An id of 0 does not displace the binding to 7, as the events heard below show.
    Player().BindAniToEvt("punch", 0);
    // Another animation comes in between, so that the first round really changes to "punch".
    Player().PlayAni("wave", false);
    Step();
    for (int round = 0; round < 2; ++round) {
        Player().PlayAni("punch", true);
        StepSeconds(0.5f);
        // Half a second lies between the two recording times, so the events arrive in two pairs,
        // once in each round.
        EXPECT_THAT(TakeHeard(), ElementsAre("fxSpark", "attack"));
        StepSeconds(3);
        EXPECT_THAT(TakeHeard(), ElementsAre("shake", "stop"));
    }
    EXPECT_EQ(Timeline().evtInfos, editor.evtInfos);
    // The events name the fighter that plays them, not the one they were recorded on.
    EXPECT_EQ(sender, &Place("Played"));
}

TEST_F(Skills, ASceneMayNameEveryFieldThatItCanGive) {
    const std::string scene = R"({"version": 1, "objects": [
        {"name": "Fighter", "template": "fighter.template.json", "components": {
            "SkillEventEdit": {"全部动画名_不可修改": ["gone"], "_curTime": 0.5, "_curNormalizeTime": 0.25,
                               "curAniDuration": 2, "_curPreviewIndex": 1, "evtInfos": [{"evtType": 4}],
                               "isTriggers": [0]},
            "AnimatorWrapper": {"skillEventEdit": ".", "debugMode": true}}}]})";
    // The scene comes from memory, but its template is a file, so the resolver points at the
    // folder that holds it.
    FolderResolver scenes({(support::SourceFolder() / "tests/gameplay/components/scenes").string()});
    SceneManager::Current().Load(*SceneFile::Read({"fields.scene.json", AsBytes(scene), scenes}));
    SkillEventEdit& fighter = Get<SkillEventEdit>("Fighter");
    EXPECT_TRUE(Get<AnimatorWrapper>("Fighter").debugMode);
    // The list given in the scene is replaced by the names that the skeleton really has.
    EXPECT_THAT(fighter.全部动画名_不可修改, ElementsAre("punch", "wave"));
    // A 0 in isTriggers marks an event as spent, so even a step past its time is silent until
    // ResetTrigger arms it again.
    fighter.LocalStep(1);
    EXPECT_THAT(TakeHeard(), IsEmpty());
    fighter.ResetTrigger();
    fighter.LocalStep(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("attack"));
}

TEST_F(Skills, AMoveIsTurnedWithTheCharacterAndSwitchedOffKindsStaySilent) {
    Step();
    Place("Played").SetEulerAngles({0, 90, 0});
    std::istringstream file(
        R"({"evtInfos": [{"pos": {"z": 2}, "transTime": 0.5}, {"evtType": 1}, {"evtType": 3}, {"evtType": 9}]})");
    Timeline().DeserializeEvtFile(file);
    Timeline().disableShakeScreen = true;
    // The shake falls due while its kind is off. Switching it on again afterwards must not bring
    // it late.
    Step(5);
    Timeline().disableShakeScreen = false;
    StepSeconds(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("start", "end"));
    // With a yaw of 90, the 2 along the fighter's own z become 2 along the world's x, and the
    // world's z stays 0.
    EXPECT_THAT(Place("Played").Position(), IsAt(3, 0, 0));
}

TEST_F(Skills, InPreviewAFreezeStopsTheTrackItself) {
    const Ref<TrackEntry> entry = Editor().Target()->SetAnimation(0, "wave", true);
    Editor().evtInfos = {{.evtType = EnumEvtType::kStopFrame, .time = 0.5f, .transTime = 0.3f}};
    Editor().预览模式 = true;
    // An id of 5 is past the two animations; the entry set above must stay in place all the same.
    Editor().当前播放的动画id = 5;
    Step(2);
    EXPECT_EQ(entry->timeScale, 1);
    // The progress now passes the freeze at 0.5. It lasts 0.3 seconds, so the half second below
    // outlives it.
    Editor().预览动画进度 = 0.6f;
    Step(2);
    EXPECT_EQ(entry->timeScale, 0);
    StepSeconds(0.5f);
    EXPECT_EQ(entry->timeScale, 1);
    EXPECT_THAT(TakeHeard(), IsEmpty());
}

TEST_F(Skills, OnlyTheLastLoadCountsAndWhatWasLoadedOrMissedIsRemembered) {
    WriteSkill(1, R"({"skillId": 1})");
    WriteSkill(2, R"({"skillId": 2, "note": "passed over"})");
    std::vector<int> loaded;
    const auto note = [&](const SkillEventEdit::Timeline& events) { loaded.push_back(events.at(0).skillId); };
    // No step lies between the three calls, so each one supersedes the load before it, and only id
    // 2 reports.
    for (const int id : {3, 1, 2}) Editor().ReadEvtFromFile(id, note);
    Step(2);
    EXPECT_THAT(loaded, ElementsAre(2));

    WriteSkill(2, R"({"skillId": 22})");
    WriteSkill(3, R"({"skillId": 3})");
    Editor().ReadEvtFromFile(2, note);
    // Answered without a step and with the old content: the timeline comes from memory, not from
    // the rewritten file.
    EXPECT_THAT(loaded, ElementsAre(2, 2));
    SkillEventEdit::ClearEvtsDic();
    for (const int id : {2, 3}) {
        Editor().ReadEvtFromFile(id, note);
        Step(2);
    }
    // Clearing makes 2 be read afresh, as 22. Id 3 was missing at first and stays noted as such,
    // though its file now exists; IELoadFile reads it regardless.
    EXPECT_THAT(loaded, ElementsAre(2, 2, 22));
    Editor().IELoadFile(3);
    EXPECT_EQ(Editor().evtInfos.at(0).skillId, 3);
}

TEST_F(Skills, ABrokenOrVanishedFileIsReportedAndLeavesTheTimelineEmpty) {
    // The lone brace makes the whole file invalid JSON.
    WriteSkill(1, "{");
    const auto unexpected = [](const SkillEventEdit::Timeline&) { ADD_FAILURE(); };
    Editor().ReadEvtFromFile(1, unexpected);
    Step(2);
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("1.ry")));

    std::string logged;
    Log::Error.write = [&](std::span<const std::string> parts) { logged = parts[0]; };
    // Removed only after a read has found it, so this is a file that vanished, not one that was
    // never there. The report goes through Log::Error.
    std::filesystem::remove(PathOf(1));
    Editor().ReadEvtFromFile(1, unexpected);
    Step(2);
    EXPECT_THAT(logged, HasSubstr("1.ry"));
    EXPECT_THAT(Editor().evtInfos, IsEmpty());
}

TEST_F(Skills, AnAnimationThatIsLeftTakesItsEventsWithIt) {
    WriteSkill(1, R"({"evtType": 4, "time": 0.2}, {"evtType": 3, "time": 0.2})");
    Player().BindAniToEvt("punch", 1);
    // The attack and the shake fall due together. This listener leaves "punch" during the attack,
    // so the shake must be dropped although its time has come.
    RoleEditEventManager::AddEvtListener(Evt::kAtkTime,
                                         [](const Value&) { Player().PlayAni("wave", false); });
    StepSeconds(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("attack"));
    EXPECT_THAT(Timeline().evtInfos, IsEmpty());
}

}  // namespace
