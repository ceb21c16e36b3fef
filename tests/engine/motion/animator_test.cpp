/*
 * Checks how an Animator plays the states of an animation file on a small figure with one child,
 * Arm. The fixture writes the file, builds the figure and keeps references to the animator, the
 * arm and an EventLog. Tests request states, advance the world and compare the arm's transform
 * with the rest pose plus the keys. The file's events call EventLog methods by name, and a test
 * can hook a reaction in there to change the animator in the middle of its update.
 */
#include "engine/motion/animator.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/motion/register_types.h"
#include "engine/scene/component_type.h"
#include "support/allocation_count.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EventLog : public Component {
public:
    // The animator's events name these methods, so they must be registered under the same names as
    // in the file.
    static void Describe(TypeBuilder<EventLog>& type) {
        type.Base<Component>().Method("Hit", &EventLog::Hit).Method("End", &EventLog::End);
    }

    void Hit() { Hear("Hit"); }
    void End() { Hear("End"); }

    std::vector<std::string> heard;
    std::function<void()> reaction;

private:
    // Records first and reacts second, so the event is on the list whatever the reaction does to
    // the animator.
    void Hear(const char* name) {
        heard.emplace_back(name);
        if (reaction) reaction();
    }
};

class AnimatorTest : public support::WorldTest {
protected:
    // The order matters: the component types and the animation file must exist before the template
    // that names them is read and instantiated.
    AnimatorTest() {
        RegisterMotionTypes();
        RegisterComponent<EventLog>();
        // Key and event times are fractions of a state's length, not seconds. swing takes walk's
        // position track through its base, and idle has no tracks, so it shows the plain rest
        // pose. The track "Missing" names a part that the figure doesn't have.
        WriteFile("figure.animations.json",
                  AsBytes(R"({"version": 1, "default": "idle", "triggers": {"go": "walk"}, "states": {
            "idle": {"loop": true},
            "walk": {"loop": true, "ease": "Linear", "fade": 0.5, "events": [[0, "Hit"], [0.5, "End"]], "tracks": {
                "Arm": {"position": [[0.25, [0, 0, 0]], [0.75, [0, 0, 4]]]}, "Missing": {"scale": [[0, 2]]}}},
            "swing": {"length": 2, "base": "walk", "events": [[0.25, "Hit"], [1, "End"]], "tracks": {
                "Arm": {"rotation": [[0, [0, 0, 0]], [1, [0, 240, 0], "InQuad"]], "scale": [[0, 1], [1, 3]]}}},
            "flinch": {"length": 0.5, "next": "idle"}}})"));
        SceneObject& figure = Instantiate(ReadTemplate(R"({"name": "Figure",
            "components": {"Animator": {"animations": "figure.animations.json"}, "EventLog": {}},
            "children": [{"name": "Arm", "position": [1, 2, 0], "rotation": [0, 10, 0], "scale": 2}]})"));
        animator = figure.GetComponent<Animator>();
        log = figure.GetComponent<EventLog>();
        arm = figure.GetTransform().Find("Arm");
    }

    /// In frames whose length adds up without rounding.
    void Advance(float seconds) {
        // 0.125 is exact in binary, so the remainder reaches 0 exactly: one second makes 8 frames
        // and no stray ninth.
        for (float left = seconds; left > 0; left -= 0.125f) world.Step(0.125f);
    }

    Ref<Animator> animator;
    Ref<EventLog> log;
    Ref<Transform> arm;
};

TEST_F(AnimatorTest, EasesBetweenKeysOnTopOfTheRestPoseAndHoldsTheLast) {
    animator->Play("swing");
    Advance(1);
    // One second of two is half way. InQuad gives 0.25 of 240, which is 60 on top of the rest
    // angle of 10.
    EXPECT_NEAR(arm->LocalEulerAngles().y, 10 + 60, 0.1);
    // Scale multiplies the rest pose instead of adding to it: half way from 1 to 3 is 2, times the
    // arm's own 2.
    EXPECT_NEAR(arm->LocalScale().x, 2 * 2, 0.01);
    EXPECT_NEAR(glm::distance(arm->LocalPosition(), {1, 2, 2}), 0, 0.01) << "taken over from the base";
    Advance(3);
    EXPECT_NEAR(arm->LocalEulerAngles().y, 10 + 240, 0.1);
    // Four seconds of a two-second state: the time counts on past 1 while the pose holds the last
    // keys.
    EXPECT_EQ(animator->CurrentState().normalizedTime, 2);

    animator->Play("idle");
    Step();
    // With no track to play, the arm returns to its rest pose instead of keeping what swing left.
    EXPECT_NEAR(arm->LocalEulerAngles().y, 10, 0.01);
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 2, 0));
}

TEST_F(AnimatorTest, ALoopRunsFromItsLastKeyBackToItsFirst) {
    animator->Play("walk", 0.75f);
    // The last key, z = 4 at 0.75, runs to the first, z = 0 at 0.25 of the next cycle. That takes
    // 0.5 seconds, so each frame loses 1; then the climb begins again.
    for (const float z : {3.f, 2.f, 1.f, 0.f, 1.f}) {
        Advance(0.125f);
        EXPECT_NEAR(arm->LocalPosition().z, z, 0.01);
    }
}

TEST_F(AnimatorTest, NoStateIsCurrentWhileOneFadesIn) {
    EXPECT_EQ(animator->CurrentState().name, "idle");
    animator->Play("swing", 1);
    Step();
    animator->CrossFade("idle", 0.5f);
    Advance(0.25f);
    EXPECT_EQ(animator->CurrentState().name, "");
    // Half way through the fade, between swing's final scale of 6 and the resting 2.
    EXPECT_NEAR(arm->LocalScale().x, 4, 0.01);
    // From 250 to 10 the short way is 120 degrees upwards through 360, and half of it leads to
    // 310.
    EXPECT_NEAR(arm->LocalEulerAngles().y, 310, 0.1) << "the short way round";

    // Starts walk's own fade of 0.5 seconds while the other is half done. It sets out from the
    // blended scale of 4, so half way to 2 it is at 3.
    animator->SetTrigger("go");
    Advance(0.25f);
    EXPECT_NEAR(arm->LocalScale().x, 3, 0.01) << "an interrupted fade goes on from where it was";
    Advance(0.25f);
    EXPECT_EQ(animator->CurrentState().name, "walk");
}

TEST_F(AnimatorTest, OnlyARequestWithATimeRestartsAState) {
    animator->Play("walk");
    Advance(0.5f);
    // The state is already playing and no time is given, so nothing changes. The explicit 0 below
    // sets it back.
    animator->CrossFade("walk", 0.2f);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0.5f);
    animator->Play("walk", 0);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0);
}

TEST_F(AnimatorTest, RaisesEachEventOncePerCycleHoweverLongTheFrame) {
    animator->Play("swing");
    Advance(6);
    // Six seconds are three lengths of swing, but it doesn't loop, so its events come once. The
    // exchange also empties the log for the next part.
    EXPECT_THAT(std::exchange(log->heard, {}), ElementsAre("Hit", "End"));

    animator->Play("walk", 0.25f);
    // 0.125 seconds at speed 15 cover 1.875 cycles, from 0.25 to 2.125. That passes End at 0.5,
    // Hit at 1, End at 1.5 and Hit at 2, in this order.
    animator->SetSpeed(15);
    Advance(0.125f);
    EXPECT_THAT(log->heard, ElementsAre("End", "Hit", "End", "Hit"));
}

TEST_F(AnimatorTest, AFrameAtAnInfiniteSpeedEnds) {
    animator->Play("walk");
    // An infinite step would pass endless cycles, so the update has to limit both the events it
    // raises and the time it stores.
    animator->SetSpeed(std::numeric_limits<float>::infinity());
    Step();
    EXPECT_TRUE(std::isfinite(animator->CurrentState().normalizedTime));
    EXPECT_FALSE(log->heard.empty());
}

TEST_F(AnimatorTest, AHandlerThatLeavesTheStateSilencesItsOtherEvents) {
    // Each reaction leaves swing on its first event in another way: by a new state, by disabling,
    // by destroying the figure. The last must stay last, because the earlier rounds still need the
    // animator and the log.
    const std::function<void()> reactions[] = {[&] { animator->Play("idle"); },
                                               [&] { animator->SetEnabled(false); },
                                               [&] { DestroyNow(animator->Owner()); }};
    animator->SetSpeed(100);
    for (const auto& reaction : reactions) {
        int heard = 0;
        // Counted outside the log, since the last reaction destroys the component that holds it.
        log->reaction = [&] { ++heard, reaction(); };
        animator->SetEnabled(true);
        // The explicit time 0 restarts swing, so its first event is due again in each round.
        animator->Play("swing", 0);
        Step(2);
        EXPECT_EQ(heard, 1);
    }
}

TEST_F(AnimatorTest, StandsStillAtNoSpeedAndWhilePaused) {
    animator->Play("swing");
    animator->SetSpeed(0);
    Advance(1);
    animator->SetSpeed(1);
    // The second half checks a normal speed under a stopped clock, where the first had a normal
    // clock and no speed.
    Time::SetScale(0);
    Advance(1);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0);
    EXPECT_THAT(log->heard, IsEmpty());
}

TEST_F(AnimatorTest, AStateIsSeenToEndBeforeTheNextFollows) {
    animator->Play("flinch");
    Advance(0.5f);
    // Exactly at its length, flinch is still current, so game code gets a frame in which to see it
    // finished. Its "next" takes over only after that.
    EXPECT_EQ(animator->CurrentState().name, "flinch");
    Advance(0.25f);
    EXPECT_EQ(animator->CurrentState().name, "idle");
}

TEST_F(AnimatorTest, WarnsOfAnUnknownStateAndPlaysOnWithoutAPart) {
    animator->Play("walk");
    animator->Play("fly");
    // Exactly one warning: the unknown state is reported, while the track of walk for a part that
    // isn't there is not. The unknown request also leaves walk playing.
    EXPECT_THAT(console.Take(ConsoleLevel::Warning), ElementsAre(HasSubstr("\"fly\"")));
    DestroyNow(arm->Owner());
    Step();
    EXPECT_EQ(animator->CurrentState().name, "walk");
}

TEST_F(AnimatorTest, PlayingAndFadingAllocateNothing) {
    // The log's list grows with each event and would be counted as well.
    DestroyNow(log);
    animator->Play("walk");
    Step(30);
    const uint64_t before = support::AllocationCount();
    animator->CrossFade("swing", 0.2f, 0);
    // Long enough to cover the whole fade and the frames in which swing plays alone.
    Step(90);
    EXPECT_EQ(support::AllocationCount(), before);
}

TEST_F(AnimatorTest, RefusesSetsThatMakeNoSense) {
    // Each body becomes the only state, "a", so "b" can't be found and a base of "a" means the
    // state itself. The last two break the rules for times: 1.5 lies past the end of a cycle, and
    // 0.2 comes after 0.5.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"length": 0})", "length"},
        {R"({"next": "b"})", "no state \"b\""},
        {R"({"base": "a"})", "has a base"},
        {R"({"events": [[1.5, "Hit"]]})", "times"},
        {R"({"tracks": {"Arm": {"scale": [[0.5, 1], [0.2, 1]]}}})", "times"},
    };
    for (const auto& test : cases) {
        // Doubled braces are literal ones for the formatter; the single pair takes the state's
        // body.
        const std::string text = fmt::format(R"({{"version": 1, "states": {{"a": {}}}}})", test.first);
        EXPECT_THAT(
            [&] {
                DecodeResource({"bad.animations.json", AsBytes(text), resolver});
            },
            testing::ThrowsMessage<ContentError>(HasSubstr(test.second)));
    }
}

}  // namespace
}  // namespace engine
