#include "engine/input/input_feed.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/vibrator.h"
#include "framework/core/device_info.h"
#include "framework/core/game_input_manager.h"
#include "framework/core/shake_mgr.h"
#include "framework/core/swipe_mgr.h"
#include "support/world_test.h"

namespace Zol {
namespace {

using engine::InputFeed;
using engine::Profile;
using engine::Vec2;
using testing::ElementsAre;
using testing::Pair;
using Dir = SwipeMgr::ESwipeDir;

class SwipeTest : public support::WorldTest, public testing::WithParamInterface<Profile> {
protected:
    SwipeTest() {
        engine::Application::SetProfile(GetParam());
        // The manager is shared and keeps this callback, which writes into the fixture's list.
        SwipeMgr::Instance()->swipeAction = [this](Dir dir, float distance) {
            swipes.emplace_back(dir, distance);
        };
    }

    // Presses at the origin, visits each point for one frame and lets go at the last one.
    void Drag(const std::vector<Vec2>& path) {
        InputFeed::MoveMouse({});
        InputFeed::SetMouseButton(engine::kLeftMouseButton, true);
        Step();
        for (const Vec2& point : path) {
            InputFeed::MoveMouse(point);
            Step();
        }
        InputFeed::SetMouseButton(engine::kLeftMouseButton, false);
        Step();
    }

    std::vector<std::pair<Dir, float>> swipes;
};

TEST_P(SwipeTest, EachFurtherThresholdIsASwipe) {
    // At 20 nothing happens yet, while 25 is a swipe up and the new starting point. The next point
    // is only 19 further on. Then 30 to the left count from (0, 25). The last move goes 50 along
    // both axes, so no direction wins and there is no swipe.
    Drag({{0, 20}, {0, 25}, {0, 44}, {-30, 25}, {20, 75}});
    EXPECT_THAT(swipes, ElementsAre(Pair(Dir::kUp, 25), Pair(Dir::kLeft, 30)));
}

TEST_P(SwipeTest, AfterReleaseThereIsOneFromTheStart) {
    SwipeMgr::Instance()->detectSwipeOnlyAfterRelease = true;
    Drag({{50, 0}, {50, -90}});
    // Measured from the origin, the path ends 50 to the right and 90 down. The longer axis
    // decides, and its length of 90 is reported rather than the diagonal.
    EXPECT_THAT(swipes, ElementsAre(Pair(Dir::kDown, 90)));
}

INSTANTIATE_TEST_SUITE_P(Profiles, SwipeTest, testing::Values(Profile::Desktop, Profile::Phone));

using PointerTest = support::WorldTest;

TEST_F(PointerTest, TellsOneFingerFromTwo) {
    InputFeed::BeginTouch(0, {10, 10});
    Step();
    EXPECT_TRUE(GameInputManager::IsTouchBegin());
    InputFeed::MoveTouch(0, {20, 10});
    Step();
    EXPECT_TRUE(GameInputManager::IsSingleDrag());
    EXPECT_TRUE(GameInputManager::IsTouchMoved());

    InputFeed::BeginTouch(1, {90, 90});
    Step();
    InputFeed::MoveTouch(1, {95, 90});
    Step();
    EXPECT_FALSE(GameInputManager::IsSingleDrag());
    // Only the second finger moved, but two are down, which is enough for a double drag and rules
    // out a single one.
    EXPECT_TRUE(GameInputManager::IsDoubleDrag());

    InputFeed::EndTouch(1, {95, 90});
    Step();
    InputFeed::EndTouch(0, {30, 40});
    Step();
    // The finger has moved since it went down, and its release still counts as a click.
    EXPECT_TRUE(GameInputManager::IsClickTouch());
    Step();
    EXPECT_FALSE(GameInputManager::IsTouchEnd());
    // The last position remains readable after the touch has ended.
    EXPECT_EQ(GameInputManager::TouchPostion(), Vec2(30, 40));
}

// The simulated mouse button follows finger 0, so three releases are told apart: the other
// finger's, the button's own, and the last one of all.
TEST_F(PointerTest, TheButtonsReleaseIsAClickWhateverTheTouches) {
    InputFeed::BeginTouch(0, {10, 10});
    InputFeed::BeginTouch(1, {90, 90});
    Step();
    InputFeed::EndTouch(1, {90, 90});
    Step();
    EXPECT_FALSE(GameInputManager::IsClickTouch()) << "one of two fingers, and the button still held";

    InputFeed::BeginTouch(1, {90, 90});
    Step();
    InputFeed::EndTouch(0, {10, 10});
    Step();
    EXPECT_TRUE(GameInputManager::IsClickTouch()) << "the button's finger, with another still down";
    InputFeed::EndTouch(1, {90, 90});
    Step();
    EXPECT_TRUE(GameInputManager::IsClickTouch()) << "the last finger, which is not the button's";
}

using DeviceTest = support::WorldTest;

TEST_F(DeviceTest, OneShakeAFrameReachesTheVibrator) {
    struct Recorder : engine::Vibrator {
        void Play(const Pattern& pattern, std::optional<size_t>) override {
            // Notes the pattern's second entry, and at() throws if a pattern has none.
            buzzes.push_back(pattern.at(1).count());
        }
        void Cancel() override {}
        std::vector<int64_t> buzzes;
    };
    ShakeMgr& shaker = *ShakeMgr::Instance();
    // Uses up this frame's shake before the recorder is installed, so the same call after the
    // installation must not reach it.
    shaker.SetShake(1, 0);
    auto installed = std::make_unique<Recorder>();
    // Moving the unique_ptr leaves the object where it is, so this reference stays valid while the
    // recorder is installed.
    const Recorder& recorder = *installed;
    engine::Vibrator::Install(std::move(installed));
    shaker.SetShake(1, 0);

    Step();
    shaker.SetShake(0.003f, -1);
    // The second call within a frame is dropped. 0.003 gives a buzz of 30 and 0.05, a frame later,
    // one of 500.
    shaker.SetShake(0.003f, -1);
    Step();
    shaker.SetShake(0.05f, 0);
    Step();
    // A new frame has begun, so only the switch holds this shake back.
    shaker.isShake = false;
    shaker.SetShake(1, 0);
    EXPECT_THAT(recorder.buzzes, ElementsAre(30, 500));
}

TEST_F(DeviceTest, ACarrierNetworkIsAvailableButNoWifi) {
    engine::Device::SimulateReachability(engine::NetworkReachability::ViaCarrierNetwork);
    EXPECT_TRUE(DeviceInfo::NetAvailable());
    EXPECT_FALSE(DeviceInfo::IsWifi());
}

}  // namespace
}  // namespace Zol
