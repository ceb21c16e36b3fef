/*
 * Exercises the event buses, singleton bases, state machine, run loop and math helpers through
 * results that can be observed from outside. The event and math cases call static functions
 * directly, while singletons, states and run-loop messages need a world whose scenes are loaded
 * and whose frames are advanced with Step. Several cases append to one string and compare it at
 * the end, so the order of the calls is itself under test.
 */
#include <thread>

#include "engine/scene/component_type.h"
#include "framework/core/event_buses.h"
#include "framework/core/fsm.h"
#include "framework/core/math_utils.h"
#include "framework/core/runloop.h"
#include "framework/core/singleton.h"
#include "support/world_test.h"

namespace Zol {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Value;
using engine::Vec3;
using testing::ElementsAre;

TEST(EventBus, SubscriptionsAreCountedAndKeptApart) {
    std::string heard;
    const EvtCallback plain = [&] { heard += "p"; };
    const ObjEvtCallback withValue = [&](const Value& value) { heard += value.ToString(); };
    CrossCtxEvtManager::AddNoArgEvtListener("a", plain);
    CrossCtxEvtManager::AddEvtListener("a", withValue);
    // The same callback is added twice on purpose: subscriptions are counted, so publishing 1
    // writes "11" and one removal leaves one subscription behind.
    CrossCtxEvtManager::AddEvtListener("a", withValue);

    // Listeners belong to the bus they were added to, so the same event name on another bus finds
    // nobody and reports false.
    EXPECT_FALSE(GameCtxEvtManager::PubEvt("a", 0));
    EXPECT_TRUE(CrossCtxEvtManager::PubEvt("a", 1));
    // Removing a callback that was never added still returns true while the event has value
    // listeners, but takes nothing away. The later publish of 2 is heard once, which accounts for
    // the single withValue that was removed.
    EXPECT_TRUE(CrossCtxEvtManager::RemoveEvtListener("a", [](const Value&) {}));
    EXPECT_TRUE(CrossCtxEvtManager::RemoveEvtListener("a", withValue));
    EXPECT_TRUE(CrossCtxEvtManager::PubEvt("a", 2));
    EXPECT_TRUE(CrossCtxEvtManager::RemoveEvtListener("a", withValue));
    EXPECT_FALSE(CrossCtxEvtManager::RemoveEvtListener("a", withValue));
    EXPECT_FALSE(CrossCtxEvtManager::PubEvt("a", 3));
    // The listener without an argument is kept apart from those that take a value: it survives
    // their removal, and publishing with a value never ran it.
    EXPECT_TRUE(CrossCtxEvtManager::PubNoArgEvt("a"));
    EXPECT_TRUE(CrossCtxEvtManager::ClearEventCallback("a"));

    FXEventManager::AddEvtListener(FXEventManager::FXEvtEnum::kSpawn, withValue);
    // A listener added under an enumerator is reached through the enumerator's name as text.
    FXEventManager::TriggerEvent("kSpawn", 4);
    EXPECT_EQ(heard, "112p4");
}

TEST(EventBus, APublishRunsTheCallbacksItBeganWith) {
    std::string heard;
    const EvtCallback second = [&] { heard += "2"; };
    const EvtCallback thrower = [] { throw engine::ArgumentError("no"); };
    // The first callback rewrites the list while it is being published. The running publish still
    // goes on to the old second callback and never meets the thrower, which gives "12".
    MainCtxEvtManager::AddEvtListener("b", [&] {
        heard += "1";
        MainCtxEvtManager::ClearEventCallback("b");
        MainCtxEvtManager::AddEvtListener("b", thrower);
        MainCtxEvtManager::AddEvtListener("b", second);
    });
    MainCtxEvtManager::AddEvtListener("b", second);
    MainCtxEvtManager::PubEvt("b");
    // The second publish runs the replaced list. The thrower comes first and its exception reaches
    // the publisher, so the callback after it does not run and the text stays "12".
    EXPECT_THROW(MainCtxEvtManager::PubEvt("b"), engine::ArgumentError);
    EXPECT_EQ(heard, "12");
}

// Counts set-ups for whichever singleton base it is given. Each base yields a class of its own
// with its own counter, and nothing resets the counters, so a base whose count is checked belongs
// to one test.
template <template <class> class Base>
struct Counting : Base<Counting<Base>> {
    void Init() override { ++s_inits; }

    static inline int s_inits = 0;
};

class SingletonTest : public support::WorldTest {
protected:
    template <class T>
    Ref<T> Place() {
        return SceneObject::Create("placed").AddComponent<T>();
    }
};

TEST_F(SingletonTest, APlainOneIsMadeAndSetUpOnce) {
    using Plain = Counting<Singleton>;
    EXPECT_EQ(&Plain::Instance(), &Plain::Instance());
    EXPECT_EQ(Plain::s_inits, 1);
}

TEST_F(SingletonTest, APlacedOneLastsAsLongAsItsScene) {
    using Placed = Counting<SingletonComponent>;
    const Ref first = Place<Placed>();
    const Ref second = Place<Placed>();
    const Ref secondObject = second->Owner();
    // The duplicate is gone after a step, but only its component: the object that carried it
    // stays.
    Step();
    EXPECT_EQ(Placed::Instance(), first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(secondObject);

    LoadScene("[]");
    EXPECT_FALSE(Placed::Instance());
    const Ref next = Place<Placed>();
    EXPECT_EQ(Placed::Instance(), next);
    // Two set-ups are those of first and next, so the duplicate was never initialised.
    EXPECT_EQ(Placed::s_inits, 2);
}

TEST_F(SingletonTest, OnlyTheRegisteredObjectIsKept) {
    using Kept = Counting<SingletonComponentNoDestroy>;
    const Ref first = Place<Kept>();
    const Ref secondObject = Place<Kept>()->Owner();
    LoadScene("[]");
    EXPECT_TRUE(first);
    // The duplicate's object was not registered to outlive the scene, so the load takes it away
    // with everything else.
    EXPECT_FALSE(secondObject);
}

TEST_F(SingletonTest, CreatedOnesShareTheHolder) {
    using Passing = Counting<SingletonComponentAutoCreate>;
    using Lasting = Counting<SingletonComponentAutoCreateNoDestroy>;
    const Ref passing = Passing::Instance();
    EXPECT_EQ(passing->Owner().Name(), "SingletonObject");
    LoadScene("[]");
    EXPECT_FALSE(passing);

    const Ref lasting = Lasting::Instance();
    // Asking for a second auto-created type puts it on the object that already holds the first
    // one.
    EXPECT_EQ(&Passing::Instance()->Owner(), &lasting->Owner());
    LoadScene("[]");
    EXPECT_EQ(Lasting::Instance(), lasting);
    EXPECT_EQ(Lasting::s_inits, 1);

    Lasting::ReleaseInstance();
    Step();
    EXPECT_FALSE(lasting);
    // After a release, asking again makes a new instance and sets it up once more, hence a count
    // of two.
    EXPECT_TRUE(Lasting::Instance());
    EXPECT_EQ(Lasting::s_inits, 2);
}

class FsmTest : public support::WorldTest {
protected:
    using Machine = FSMMachine<std::string, int>;

    // Writes "+id" on entering and "-id" on leaving into the machine's entity, which here is the
    // trace string. The base versions are called first so that the state's own bookkeeping still
    // happens.
    struct Noting : Machine::State {
        explicit Noting(int id) : id(id) {}
        int StateID() const override { return id; }
        void Enter() override {
            FSMState::Enter();
            *entity += "+" + std::to_string(id);
        }
        void Exit() override {
            FSMState::Exit();
            *entity += "-" + std::to_string(id);
        }

        int id;
    };

    // The order of these members matters: the machine refers to the trace, and the states are
    // registered with the machine, so each must be constructed before the next.
    std::string trace;
    Machine machine{trace};
    const Machine::StatePtr one = machine.RegisterState(std::make_shared<Noting>(1));
    const Machine::StatePtr two = machine.RegisterState(std::make_shared<Noting>(2));
};

TEST_F(FsmTest, ChangesLeaveOneStateAndEnterTheNext) {
    machine.SetCurrentState(one);
    // With no earlier state, the first one set is reported as its own predecessor.
    EXPECT_EQ(machine.GetPreState(), 1);
    machine.ChangeState(2);
    // Changing to the state that is already current does nothing, so the trace shows no "-2+2".
    machine.ChangeState(2);
    machine.RevertToPreviousState();
    EXPECT_THROW(machine.ChangeState(3), engine::ArgumentError);
    EXPECT_THROW(machine.RegisterState(std::make_shared<Noting>(1)), engine::ArgumentError);
    EXPECT_EQ(trace, "+1-1+2-2+1");
    EXPECT_EQ(machine.GetCurrentState(), 1);
    EXPECT_EQ(machine.GetPreState(), 2);
}

TEST_F(FsmTest, AGlobalStateRunsInPlaceOfTheCurrentOne) {
    // One frame is stepped so that there is a frame time to count. The three updates below all add
    // that same time: one to the first state, two to the global one.
    Step();
    machine.ChangeState(1);
    machine.FSMUpdate();
    machine.SetGlobalState(two);
    machine.FSMUpdate();
    machine.FSMUpdate();
    EXPECT_FLOAT_EQ(one->_curTime, kFrame);
    EXPECT_FLOAT_EQ(two->_curTime, 2 * kFrame);
}

class RunloopTest : public support::WorldTest {
protected:
    struct Job : RunloopObserver {
        void Operate() override { work(); }
        void Reset() override { work = {}; }

        std::function<void()> work;
    };

    static void Post(std::function<void()> work) {
        auto job = std::make_shared<Job>();
        job->work = std::move(work);
        Runloop::Add(std::move(job));
    }
};

TEST_F(RunloopTest, DrainsInOrderPastAFailure) {
    std::string order;
    Post([&] {
        order += "a";
        // Posted while the queue is being drained, this goes to the back: it runs after "b" yet
        // within the same step.
        Post([&] { order += "c"; });
    });
    Post([] { throw engine::IoError("disk on fire"); });
    Post([&] { order += "b"; });
    LoadScene("[]");
    // Messages wait for a frame. Loading a scene neither runs them nor drops them.
    EXPECT_EQ(order, "");
    Step();
    EXPECT_EQ(order, "abc");
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("A run-loop message failed:   disk on fire"));
}

TEST_F(RunloopTest, WorkersMessagesRunOnTheMainThreadAndSomeAreKept) {
    // The loop exists before the workers start, so they post to one that was brought up on the
    // main thread.
    Runloop::Instance();
    const auto main = std::this_thread::get_id();
    int onMain = 0;
    const auto post = [&] {
        for (int i = 0; i < 500; ++i) Post([&] { onMain += std::this_thread::get_id() == main; });
    };
    {
        // The threads join at the closing brace, so the step after it sees whatever messages are
        // left. Two workers with 500 posts each make 1000.
        const std::jthread first(post), second(post);
        Step(20);
    }
    Step();
    EXPECT_EQ(onMain, 1000);

    EXPECT_FALSE(Runloop::Create<Job>()->work);
    // Starts at one for the job that Create took from the recycled ones just above. Of the 1000
    // finished jobs, MaxRecycle are kept, and a reused one comes back with its work cleared.
    size_t kept = 1;
    while (Runloop::CreateObserverFromRecycle(typeid(Job))) ++kept;
    EXPECT_EQ(kept, Runloop::MaxRecycle);
}

TEST_F(RunloopTest, NothingIsPostedOnceItIsDestroyed) {
    engine::DestroyNow(Runloop::Instance());
    Post([] {});
    EXPECT_FALSE(Runloop::Front());
    EXPECT_FALSE(Runloop::Create<Job>());
}

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-4f;
}

TEST(MathUtils, CurvesRunBetweenTheirEnds) {
    // With control values 0, 0, 1, 1 at a quarter: 3 * 0.75 * 0.0625 + 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(MathUtils::FloatBezier(0, 0, 1, 1, 0.25f), 0.15625f);
    EXPECT_EQ(MathUtils::QuaternionNormalize({0, 0, 0, 0}), engine::Quat());
    const engine::Quat end = engine::AngleAxis(80, engine::kUp);
    for (const auto& [step, degrees] : {std::pair(0.f, 0.f), {0.5f, 55.f}, {1.f, 80.f}}) {
        const engine::Quat turn = MathUtils::QuaternionBezier({}, end, end, {}, step);
        EXPECT_NEAR(engine::Angle(turn, engine::Quat()), degrees, 0.1f);
    }
}

TEST(MathUtils, FramesSurviveVerticalRepeatedAndReversingKnots) {
    // One entry is already in the normals, so the check of the front normal also shows that old
    // contents do not stay ahead of the new ones.
    std::vector<Vec3> normals{{}}, tangents, bitangents;
    const std::vector<Vec3> knots{{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {1, 1, 0}};
    MathUtils::CalcVectors(knots, normals, tangents, bitangents);
    const Vec3 up = engine::kUp, right = engine::kRight;
    // A repeated knot takes the direction of the next distinct one. At (2, 1, 0) the path doubles
    // back, the two directions cancel out, and the outgoing one is used.
    EXPECT_THAT(tangents, testing::ElementsAre(IsNear(up), IsNear(up), IsNear(glm::normalize(up + right)),
                                               IsNear(-right), IsNear(-right)));
    EXPECT_THAT(normals.front(), IsNear(-right));
    EXPECT_THAT(bitangents.back(), IsNear(up));
}

TEST(MathUtils, PointsLinesAndPlanes) {
    // The ray falls 4 units at 2 per unit of direction, so it meets the plane at twice the
    // direction: (2, 0, 0).
    EXPECT_THAT(MathUtils::RayPlaneIntersect({0, 4, 0}, {1, -2, 0}, engine::kUp, {9, 0, 9}),
                IsNear(Vec3(2, 0, 0)));
    EXPECT_THAT(MathUtils::RotateAround({1, 0, 2}, {1, 0, 0}, engine::kUp, 90), IsNear(Vec3(3, 0, 0)));
    EXPECT_FLOAT_EQ(MathUtils::PointLineDistance({5, 3, 0}, {}, {1, 0, 0}), 3);
    for (int i = 1; i < 20; ++i) {
        // These points lie on the line, where rounding is the risk. A NaN would fail this
        // comparison as well.
        EXPECT_LT(MathUtils::PointLineDistance(Vec3(1, 2, 3) * (0.1f * i), {}, {1, 2, 3}), 0.01f);
    }
}

}  // namespace
}  // namespace Zol
