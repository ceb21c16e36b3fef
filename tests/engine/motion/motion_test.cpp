/*
 * Checks tweens, sequences, delayed calls and routines by stepping a simulated clock, thirty steps
 * to the second, and comparing positions and a trace string with worked-out values. The fixture
 * owns one object with a Bell, whose counter shows how often routines and delayed calls reached
 * it. Callbacks append letters to the trace, so one comparison covers both which of them ran and
 * in what order.
 */
#include "engine/core/errors.h"
#include "engine/core/time.h"
#include "engine/motion/routine.h"
#include "engine/motion/tween.h"
#include "engine/scene/component_type.h"
#include "support/allocation_count.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Bell : public Component {
public:
    static void Describe(TypeBuilder<Bell>& type) { type.Method("Ring", &Bell::Ring); }
    void Ring() { ++rings; }
    int rings = 0;
};

class MotionTest : public support::WorldTest {
protected:
    MotionTest() { RegisterComponent<Bell>(); }

    Routine Inner() {
        co_await Wait::Seconds(1);
        trace += "b";
        throw Exception("inner");
    }

    // Survives the failure of the routine it awaits, then waits for the test to set released and
    // fails itself. Nothing awaits this one, so its exception ends up in the console.
    Routine Outer() {
        trace += "a";
        try {
            co_await Inner();
        } catch (const Exception&) {
            trace += "c";
        }
        co_await Wait::Until([this] { return released; });
        throw Exception("outer");
    }

    // Never returns by itself, so it runs until something outside ends it. The handle is a
    // parameter by value and thus lives in the coroutine frame across the waits.
    static Routine RingEveryFrame(Ref<Bell> target) {
        while (true) {
            target->Ring();
            co_await Wait::NextFrame();
        }
    }

    // Members are initialised in this order, and the next two are taken from object, so it must
    // stay first.
    SceneObject& object = SceneObject::Create("object");
    Transform& transform = object.GetTransform();
    Bell& bell = object.AddComponent<Bell>();
    std::string trace;
    bool released = false;
};

TEST(Ease, EveryOneRunsWithoutAJumpFromZeroToOne) {
    for (const EnumMember& member : TypeOf<Ease>().EnumMembers()) {
        float previous = 0;
        for (int i = 0; i <= 2000; ++i) {
            const float value = Evaluate(static_cast<Ease>(member.value), static_cast<float>(i) / 2000);
            // The exchange stores the new value and yields the last one. In the first pass that is
            // 0, so the start of the curve is checked too.
            ASSERT_NEAR(value, std::exchange(previous, value), 0.04f) << member.name << " at " << i;
        }
        EXPECT_EQ(previous, 1) << member.name;
    }
    EXPECT_EQ(TypeOf<Ease>().EnumMembers().back().name, "InOutBounce");
}

TEST_F(MotionTest, ATweenStartsFromWhereItsDelayEndsAndLandsExactly) {
    const Tween tween =
        Tweens::Move(transform, {4.1f, 0, 0}, 1).SetDelay(1).OnComplete([&] { trace += "done"; });
    // Moved after the tween was made but within its delay, so the start is 0.1. Half a second into
    // the move the default ease has covered three quarters: 0.1 + 0.75 * 4 = 3.1.
    transform.SetPosition({0.1f, 0, 0});
    StepSeconds(1.5f);
    EXPECT_NEAR(transform.Position().x, 3.1f, 1e-3f);
    StepSeconds(0.5f);
    EXPECT_EQ(transform.Position().x, 4.1f);
    EXPECT_EQ(trace, "done");
    EXPECT_FALSE(tween);
}

TEST_F(MotionTest, OffsetsAddUpAndRotationsTakeTheShortWay) {
    Tweens::MoveBy(transform, kRight, 1);
    Tweens::MoveBy(transform, kUp, 0.5f);
    // From 0 to 340 the short way is 20 degrees backwards. Half of that after one of two seconds
    // gives -10, read back as 350.
    Tweens::LocalRotate(transform, {0, 0, 340}, 2).SetEase(Ease::Linear);
    StepSeconds(1);
    EXPECT_TRUE(ApproxEqual(transform.Position(), {1, 1, 0}));
    EXPECT_NEAR(transform.EulerAngles().z, 350, 0.01f);
}

TEST_F(MotionTest, KillingCompletesOnlyOnRequestAndATweenEndsWithItsTarget) {
    Tweens::Scale(transform, Vec3(2), 1).OnComplete([&] { trace += "a"; }).Kill();
    // Killed during its delay, yet completing still puts the scale at its end value and runs the
    // callback.
    Tweens::Scale(transform, Vec3(3), 1).SetDelay(1).OnComplete([&] { trace += "b"; }).Kill(true);
    EXPECT_EQ(transform.LocalScale(), Vec3(3));

    Tweens::Scale(transform, Vec3(4), 1).OnComplete([&] { trace += "c"; });
    Tweens::NewSequence().Append(Tweens::Move(transform, kUp, 1)).SetLoops(Tween::kEndless);
    Destroy(object);
    StepSeconds(2);
    EXPECT_EQ(trace, "b");
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(MotionTest, OnlyRealTimeRunsWhileTheGameIsPaused) {
    float fixed = 0;
    Tweens::Number(0, 1, 1, [&](float value) { fixed = value; })
        .SetEase(Ease::Linear)
        .SetClock(TweenClock::FixedStep);
    // One step of a thirtieth of a second holds a single fixed step of 0.02.
    Step();
    EXPECT_FLOAT_EQ(fixed, 0.02f);
    Time::SetScale(0);
    Tweens::DelayedCall(1, [&] { trace += "real"; });
    StepSeconds(1);
    EXPECT_FLOAT_EQ(fixed, 0.02f);
    EXPECT_EQ(trace, "real");
}

TEST_F(MotionTest, ASequenceRunsItsPartsInOrderInEveryLoop) {
    Tweens::NewSequence()
        .AppendCallback([&] { trace += "a"; })
        .Append(Tweens::Move(transform, kRight, 1))
        .Join(Tweens::Scale(transform, Vec3(2), 0.5f))
        .AppendInterval(1)
        .Append(Tweens::Move(transform, kUp, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { trace += "b"; })
        .SetLoops(2)
        .OnComplete([&] { trace += "c"; });
    // A loop lasts 3 seconds: the move with the scale joined to it, the pause, then the move up.
    // At 2.5 and again at 5.5 that last move is halfway from (1, 0, 0) to (0, 1, 0).
    for (const float wait : {2.5f, 3.f}) {
        StepSeconds(wait);
        EXPECT_LT(glm::distance(transform.Position(), Vec3(0.5f, 0.5f, 0)), 1e-3f);
    }
    StepSeconds(0.5f);
    EXPECT_EQ(trace, "ababc");
    EXPECT_EQ(transform.LocalScale(), Vec3(2));
}

TEST_F(MotionTest, AYoyoComesBack) {
    Tweens::NewSequence()
        .Append(Tweens::Move(transform, kRight, 1))
        .Append(Tweens::Move(transform, kUp, 1))
        .SetLoops(2, LoopType::Yoyo);
    // The second loop plays backwards, so at 3 seconds just the move up has been undone.
    StepSeconds(3);
    EXPECT_LT(glm::distance(transform.Position(), kRight), 1e-3f);
    StepSeconds(1);
    EXPECT_EQ(transform.Position(), Vec3());
}

TEST_F(MotionTest, NestedRoutinesPassTheirFailuresOutwards) {
    const RoutineHandle handle = StartRoutine(bell, Outer());
    Step(29);
    EXPECT_EQ(trace, "a");
    // The thirtieth step completes the second: Inner appends its letter and throws, and Outer
    // catches that within the same step.
    Step();
    EXPECT_EQ(trace, "abc");
    EXPECT_TRUE(handle);
    released = true;
    Step();
    EXPECT_FALSE(handle);
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("outer")));
}

TEST_F(MotionTest, SwitchingOffEndsRoutinesButNotDelayedCalls) {
    StartRoutine(bell, RingEveryFrame(bell));
    CallLater(bell, "Ring", 0.5f);
    Step();
    object.SetActive(false);
    object.SetActive(true);
    StepSeconds(1);
    // The routine rang as it started and again in the one step before it was switched off; the
    // third ring is the delayed call.
    EXPECT_EQ(bell.rings, 3);

    CallLater(bell, "Ring", 0.5f);
    CancelCalls(bell, "Ring");
    StepSeconds(1);
    EXPECT_EQ(bell.rings, 3);
    EXPECT_EQ(PendingRoutineCount(), 0);
}

TEST_F(MotionTest, AWarmFrameAllocatesNothing) {
    StartRoutine(bell, RingEveryFrame(bell));
    Tweens::Move(transform, kUp, 0.1f).SetLoops(Tween::kEndless).OnUpdate([this] { bell.Ring(); });
    // Gives pools and buffers time to reach their size before counting. The ten steps that follow
    // span about three loops of the tween, so restarts are covered as well.
    Step(2);
    const uint64_t before = support::AllocationCount();
    Step(10);
    EXPECT_EQ(support::AllocationCount(), before);
}

}  // namespace
}  // namespace engine
