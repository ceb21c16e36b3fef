/*
 * Checks the timer, the time scale and the object pools with frame lengths chosen by the test.
 * Timer callbacks record the time at which they ran, and the expected times are compared exactly.
 * The pool tests build on the timer fixture because a delayed return to a pool falls due as frames
 * pass. Handles and pooled objects are reused, so much of the checking concerns old references
 * that must not affect the new use.
 */
#include "engine/core/errors.h"
#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "framework/core/pool_manager.h"
#include "framework/core/ry_time_utility.h"
#include "framework/core/ry_timer.h"
#include "support/allocation_count.h"
#include "support/world_test.h"

namespace Zol {
namespace {

using engine::Ref;
using engine::Time;
using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TimerTest : public support::WorldTest {
protected:
    /// Frames of a quarter second, which add up exactly.
    void Run(float seconds) {
        // A length that is not a multiple of a quarter second is rounded up to the next whole
        // frame.
        for (int i = 0; i < seconds * 4; ++i) world.Step(0.25f);
    }

    std::vector<float> runs;
    // Records unscaled time, so a slowed or paused clock shows up as a later entry.
    const RyTimer::Callback note = [this] { runs.push_back(Time::RealNow()); };
    RyTimer::Handle handle;
};

TEST_F(TimerTest, DelaysIterationsAndIntervals) {
    struct Case {
        float delay;
        int iterations;
        float interval;
        std::vector<float> expected;
    };
    // Each row is delay, iterations, interval and expected times. A negative delay counts as zero,
    // and zero iterations means no limit. An interval of -1 repeats the delay, giving 1, 2, 3,
    // while zero or another negative value repeats on each frame, giving 1, 1.25, 1.5.
    const Case cases[] = {
        {0, 1, -1, {0.25f}},      {-5, 1, -1, {0.25f}},        {1, 3, -1, {1, 2, 3}},
        {1, 0, -1, {1, 2, 3, 4}}, {1, 3, 0, {1, 1.25f, 1.5f}}, {1, 2, -7, {1, 1.25f}},
    };
    for (const Case& c : cases) {
        const float start = Time::Now();
        std::vector<float> times;
        RyTimer::In(
            c.delay, [&] { times.push_back(Time::Now() - start); }, c.iterations, c.interval, &handle);
        Run(4);
        // The row without a limit would otherwise keep running into the next one.
        handle.Cancel();
        EXPECT_EQ(times, c.expected);
    }
}

TEST_F(TimerTest, AHandleReadsAndReplacesItsEvent) {
    RyTimer::In(1, note, &handle);
    // Passing a handle that is in use cancels its former event, so the note scheduled above never
    // runs.
    RyTimer::Schedule(
        2, {}, [](const Value&) {}, 7, &handle, 3, 1, "Tick");
    Run(1);
    EXPECT_EQ(handle.Delay(), 2);
    EXPECT_EQ(handle.Duration(), 1);
    // The last of the three runs falls at 2 + 2 * 1 = 4, which leaves 3 after one second. The
    // total of 5 counts three intervals on top of the delay.
    EXPECT_EQ(handle.DurationLeft(), 3);
    EXPECT_EQ(handle.DurationTotal(), 5);
    EXPECT_EQ(handle.TimeOfLastIteration(), 4);
    EXPECT_EQ(handle.MethodInfo(), "Tick(7)");

    RyTimer::CancelAll("Tock");
    EXPECT_TRUE(handle.Active());
    RyTimer::CancelAll("Tick");
    Run(1);
    EXPECT_THAT(runs, IsEmpty());
    EXPECT_EQ(handle.DurationLeft(), 0);
    // The iteration count can still be read after the cancel, while the time left has dropped to
    // zero.
    EXPECT_EQ(handle.IterationsTotal(), 3);
    EXPECT_EQ(RyTimer::EditorGetStats().Inactive, 2);
}

TEST_F(TimerTest, AStaleHandleLeavesTheReusedEventAlone) {
    RyTimer::In(
        0, [] {}, &handle);
    Run(1);
    RyTimer::In(2, note);
    // One event created in all proves that the second call reuses the object the stale handle
    // still points to. Without this the three calls below would test nothing.
    ASSERT_EQ(RyTimer::EditorGetStats().Created, 1);
    handle.Execute();
    handle.SetPaused(true);
    handle.Cancel();
    Run(3);
    // Scheduled at 1 with a delay of 2, the event runs at 3, untouched by the old handle.
    EXPECT_THAT(runs, ElementsAre(3));
}

TEST_F(TimerTest, APauseHoldsEvenADueEventButNotAnExecutedOne) {
    RyTimer::In(0, note, 2, 10.f, &handle);
    // Paused before its first frame, the event gathers no time and does not run although its delay
    // is zero.
    handle.SetPaused(true);
    Run(2);
    EXPECT_EQ(handle.Duration(), 0);
    handle.SetPaused(false);
    Run(1);
    handle.SetPaused(true);
    // An explicit Execute runs on the next frame in spite of the pause, long before the interval
    // of 10 is over.
    handle.Execute();
    Run(1);
    EXPECT_THAT(runs, ElementsAre(2.25f, 3.25f));
}

TEST_F(TimerTest, EachFrameVisitsUpToItsBudget) {
    for (int i = 0; i < 700; ++i) RyTimer::In(0, note);
    Step();
    // A frame visits at most 500 events; the other 200 wait for the next one.
    EXPECT_EQ(runs.size(), 500);
    Step();
    EXPECT_EQ(runs.size(), 700);
}

TEST_F(TimerTest, WhatACallbackSchedulesIsVisitedInTheSameFrame) {
    RyTimer::In(0.25f, [this] {
        note();
        // A zero delay set from inside a callback still runs in this frame, at 0.25, while the
        // half-second one runs at 0.75.
        RyTimer::In(0, note);
        RyTimer::In(0.5f, note);
    });
    Run(1);
    EXPECT_THAT(runs, ElementsAre(0.25f, 0.25f, 0.75f));
}

TEST_F(TimerTest, CallbacksMayUseTheTimer) {
    int again = 0;
    const std::function<void()> repeat = [&] {
        ++again;
        // Each run schedules another in the same frame, so the budget per frame is all that ends
        // the chain.
        RyTimer::In(0, repeat, &handle);
    };
    RyTimer::In(0, repeat, &handle);
    Step();
    EXPECT_EQ(again, RyTimer::MaxEventsPerFrame);
    Step();
    EXPECT_EQ(again, 2 * RyTimer::MaxEventsPerFrame);

    const auto startOver = [this] {
        RyTimer::DestroyAll();
        RyTimer::In(0, note);
    };
    // This repeats without limit, yet its own DestroyAll drops it along with the other pending
    // events. The note scheduled after that is the one thing left to run.
    RyTimer::In(0, startOver, 0);
    RyTimer::In(0, [] { FAIL() << "a dropped event ran"; });
    Step(5);
    EXPECT_EQ(runs.size(), 1);
    EXPECT_FALSE(handle.Active());
}

TEST_F(TimerTest, BadCallbacksHoldNothingUp) {
    struct Target : engine::Object {
        void Tick() { FAIL() << "a target that is gone was called"; }
    };
    {
        Target target;
        // The target is destroyed before the first frame. The event is dropped without a call and
        // without an error, although it had no limit on its iterations.
        RyTimer::In(0, RyTimer::Callback(&target, &Target::Tick), 0);
    }
    RyTimer::In(0, RyTimer::Callback());
    RyTimer::In(0, [] { throw engine::ArgumentError("bad tick"); });
    RyTimer::In(0, note);
    Run(1);
    EXPECT_THAT(runs, ElementsAre(0.25f));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("function is null"), HasSubstr("bad tick")));
    EXPECT_EQ(RyTimer::EditorGetStats().Active, 0);
}

TEST_F(TimerTest, FollowsTheTimeScaleUnlessToldNotTo) {
    RyTimeUtility::SetTimeScale(2);
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning), ElementsAre(HasSubstr("range (0.1 - 1).")));
    RyTimeUtility::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.01f);
    RyTimer::In(1, note);
    // At half speed one timer second takes two real ones, so the first note is at 2.
    Run(2);

    RyTimeUtility::SetPaused(true);
    // Pausing twice must not save the paused scale as the one to return to; the last check expects
    // 0.5 again.
    RyTimeUtility::SetPaused(true);
    RyTimeUtility::ignoreTimeScale = true;
    RyTimer::In(1, note);
    Run(1);
    // The flag is static and would otherwise stay on for later timers.
    RyTimeUtility::ignoreTimeScale = false;
    RyTimeUtility::SetPaused(false);
    EXPECT_THAT(runs, ElementsAre(2, 3));
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST(ObjectPool, HandsOutInTurnAndGrows) {
    support::ConsoleCapture console;
    int made = 0;
    ObjectPool<int> pool([&] { return ++made; }, 2);
    // A braced list is evaluated from left to right. The pool starts with 1 and 2 and begins its
    // search past the first, so it gives 2, then 1, and makes 3 when none is free.
    EXPECT_THAT((std::vector{pool.GetItem(), pool.GetItem(), pool.GetItem()}), ElementsAre(2, 1, 3));
    pool.ReleaseItem(1);
    // The second release of the same item is refused with a warning, and the count of used items
    // drops only once.
    pool.ReleaseItem(1);
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning), ElementsAre(HasSubstr("item provided: 1")));
    EXPECT_EQ(pool.CountUsedItems(), 2);
    EXPECT_EQ(pool.GetItem(), 1);
    EXPECT_EQ(pool.Count(), 3);
}

// Makes the spawn and despawn messages visible as "+" and "-". The methods are described by name
// so that they can be found on the component.
struct Pooled : engine::Component {
    static void Describe(engine::TypeBuilder<Pooled>& type) {
        type.Method("OnSpawned", &Pooled::OnSpawned).Method("OnDespawned", &Pooled::OnDespawned);
    }
    void OnSpawned() { s_trace += "+"; }
    void OnDespawned() { s_trace += "-"; }

    static inline std::string s_trace;
};

class PoolTest : public TimerTest {
protected:
    PoolTest() {
        Pooled::s_trace.clear();
        // Registered before the template is read, because the template refers to the component by
        // name. It sits on a child, so the messages must reach below the root object.
        engine::RegisterComponent<Pooled>();
        coin =
            ReadTemplate(R"({"name": "coin", "children": [{"name": "face", "components": {"Pooled": {}}}]})");
    }

    engine::Shared<engine::Template> coin;
    const Ref<PoolManager> pools = PoolManager::Instance();
};

TEST_F(PoolTest, InstancesAreReusedWithoutAllocating) {
    const auto first = pools->SpawnObject(coin, {1, 2, 3});
    EXPECT_EQ(first->GetTransform().Position(), engine::Vec3(1, 2, 3));
    EXPECT_NE(pools->SpawnObject(coin), first);
    first->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(pools->ReleaseObject(first));
    EXPECT_FALSE(pools->ReleaseObject(first));
    EXPECT_FALSE(pools->ReleaseObject(engine::SceneObject::Create("stranger")));
    EXPECT_FALSE(first->ActiveSelf());
    // A return hides the instance and puts it back under the pool's root, even after it was moved
    // elsewhere.
    EXPECT_EQ(pools->root, first->GetTransform().Parent());

    const auto cycle = [&] {
        EXPECT_EQ(pools->SpawnObject(coin), first);
        pools->ReleaseObject(first, 0.25f);
        Run(0.25f);
    };
    // The first round may allocate while storage grows; the second is measured and must not.
    cycle();
    const uint64_t before = support::AllocationCount();
    cycle();
    EXPECT_EQ(support::AllocationCount(), before);
    EXPECT_EQ(Pooled::s_trace, "++-+-+-");
}

TEST_F(PoolTest, ADelayedReturnEndsOnlyItsOwnLoan) {
    const auto clone = pools->SpawnObject(coin);
    EXPECT_TRUE(pools->ReleaseObject(clone, 1));
    pools->ReleaseObject(clone);
    ASSERT_EQ(pools->SpawnObject(coin), clone);
    // The return due at 1 belongs to the first loan, which ended early. The clone must stay active
    // past that time and go back at 2, when this loan's own return falls due.
    pools->ReleaseObject(clone, 2);
    Run(1.75f);
    EXPECT_TRUE(clone->ActiveSelf());
    Run(0.25f);
    EXPECT_EQ(Pooled::s_trace, "+-+-");
}

TEST_F(PoolTest, DestroyedInstancesAreReplaced) {
    const auto lost = pools->SpawnObject(coin);
    const auto idle = pools->SpawnObject(coin);
    pools->ReleaseObject(lost, 1);
    pools->ReleaseObject(idle);
    engine::DestroyNow(lost);
    engine::DestroyNow(idle);
    // Time passes beyond the pending return of an instance that no longer exists, and the next
    // spawn must still get a working one.
    Run(1);
    EXPECT_TRUE(pools->SpawnObject(coin)->ActiveInHierarchy());
    EXPECT_EQ(pools->root->ChildCount(), 1);
}

TEST_F(PoolTest, ClearingDestroysWhatIsOutToo) {
    pools->WarmPool(coin, 3);
    const auto clone = pools->SpawnObject(coin);
    pools->ClearPool();
    // Clearing also makes the pool forget what was handed out, so the clone counts as unknown.
    EXPECT_FALSE(pools->ReleaseObject(clone));
    Step();
    EXPECT_EQ(pools->root->ChildCount(), 0);
    EXPECT_THROW(pools->SpawnObject(nullptr), engine::ArgumentError);
}

}  // namespace
}  // namespace Zol
