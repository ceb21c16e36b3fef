/*
 * Checks how raw input events turn into the state that game code sees. The tests push events into
 * InputFeed, which holds them until Step starts a frame, and then read Input. Mouse and touch feed
 * each other: the left button can act as a finger, and the first finger drives the mouse. Several
 * cases depend on how events share or split frames, so the place of each Step matters.
 */
#include "engine/input/input.h"

#include "engine/core/errors.h"
#include "engine/input/input_feed.h"
#include "support/allocation_count.h"
#include "support/world_test.h"

namespace engine {
namespace {

using enum TouchPhase;
using testing::ElementsAre;
using testing::IsEmpty;

class InputTest : public support::WorldTest {
protected:
    // Steps one frame before looking, so each call also uses up a frame. Phases come in the order
    // of the touches.
    std::vector<TouchPhase> NextPhases() {
        Step();
        std::vector<TouchPhase> phases;
        for (const Touch& touch : Input::Touches()) phases.push_back(touch.phase);
        return phases;
    }
};

TEST_F(InputTest, KeysChangeOnlyBetweenFrames) {
    InputFeed::SetKey(Key::Space, true);
    EXPECT_FALSE(Input::IsKeyHeld(Key::Space));
    Step();
    EXPECT_TRUE(Input::WasKeyPressed(Key::Space));
    // A second press without a release must keep the key held but not count as pressed again.
    InputFeed::SetKey(Key::Space, true);  // The keyboard's repeat.
    Step();
    EXPECT_TRUE(Input::IsKeyHeld(Key::Space));
    EXPECT_FALSE(Input::WasKeyPressed(Key::Space));
    InputFeed::SetKey(Key::Space, false);
    Step();
    EXPECT_TRUE(Input::WasKeyReleased(Key::Space));
}

TEST_F(InputTest, AClickWithinOneFrameIsSeenWhereItWasMade) {
    InputFeed::MoveMouse({10, 20});
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    InputFeed::SetMouseButton(kLeftMouseButton, false);
    // Press and release are spread over two frames so that neither is lost, and this move waits
    // behind them. The position therefore stays at (10, 20) through the Ended frame and jumps to
    // (500, 500) only in the third.
    InputFeed::MoveMouse({500, 500});

    ASSERT_THAT(NextPhases(), ElementsAre(Began));
    EXPECT_TRUE(Input::WasMousePressed(kLeftMouseButton));
    ASSERT_THAT(NextPhases(), ElementsAre(Ended));
    EXPECT_TRUE(Input::WasMouseReleased(kLeftMouseButton));
    EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 20));
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
    EXPECT_THAT(NextPhases(), IsEmpty());
    EXPECT_EQ(Input::MousePosition(), Vec2(500, 500));
}

TEST_F(InputTest, TheMouseDragsAFingerOnlyWhenItIsOne) {
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    Step();
    InputFeed::MoveMouse({10, 0});
    // Both moves fall in one frame and merge into one: the delta runs from the press at (0, 0) to
    // the last point.
    InputFeed::MoveMouse({30, 5});
    ASSERT_THAT(NextPhases(), ElementsAre(Moved));
    EXPECT_EQ(Input::Touches()[0].deltaPosition, Vec2(30, 5));
    EXPECT_THAT(NextPhases(), ElementsAre(Stationary));
    InputFeed::SetMouseButton(kLeftMouseButton, false);
    Step();

    InputFeed::SetMouseIsTouch(false);
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    EXPECT_THAT(NextPhases(), IsEmpty());
    EXPECT_TRUE(Input::IsMouseHeld(kLeftMouseButton));
    // Put back because the setting is made on InputFeed itself and not on this test's objects.
    InputFeed::SetMouseIsTouch(true);
}

TEST_F(InputTest, OnlyTheFirstFingerWorksTheMouse) {
    InputFeed::BeginTouch(7, {100, 100});
    InputFeed::BeginTouch(3, {200, 200});
    EXPECT_THAT(NextPhases(), ElementsAre(Began, Began));
    // The first finger lands far from where the mouse was, but that jump must not show up as
    // movement.
    EXPECT_EQ(Input::Axis("Mouse X"), 0);

    InputFeed::MoveTouch(7, {120, 100});
    // The second finger ends far away without moving the mouse or letting go of its button.
    InputFeed::EndTouch(3, {300, 300});
    EXPECT_THAT(NextPhases(), ElementsAre(Moved, Ended));
    EXPECT_EQ(Input::MousePosition(), Vec2(120, 100));
    // The axis gives a tenth of the distance: 20 units make 2.
    EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 2);
    EXPECT_TRUE(Input::IsMouseHeld(kLeftMouseButton));

    InputFeed::EndTouch(7, {120, 100});
    EXPECT_THAT(NextPhases(), ElementsAre(Ended));
    EXPECT_TRUE(Input::WasMouseReleased(kLeftMouseButton));
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    InputFeed::SetKey(Key::W, true);
    // The press came in the same frame, so it is still seen to begin, and the cancel follows a
    // frame later.
    InputFeed::ReleaseAll();
    EXPECT_THAT(NextPhases(), ElementsAre(Began));
    EXPECT_THAT(NextPhases(), ElementsAre(Canceled));
    EXPECT_FALSE(Input::IsKeyHeld(Key::W));
    // The real release comes when the button is already let go, so it must not be reported a
    // second time.
    InputFeed::SetMouseButton(kLeftMouseButton, false);
    EXPECT_THAT(NextPhases(), IsEmpty());
    EXPECT_FALSE(Input::WasMouseReleased(kLeftMouseButton));
}

TEST_F(InputTest, MouseAxesLastOneFrameAndPadAxesStay) {
    InputFeed::MoveMouseBy({0, -30});
    InputFeed::Scroll(2);
    InputFeed::SetPadAxis(4, 0.5f);
    // Too small to count: the axis reads 0, while 0.5 on the other comes through unchanged and
    // stays in the next frame.
    InputFeed::SetPadAxis(5, 0.05f);
    // An axis number that is out of range is ignored here, whereas asking Input for an unknown
    // axis name throws.
    InputFeed::SetPadAxis(99, 1);
    Step();
    EXPECT_FLOAT_EQ(Input::Axis("Mouse Y"), -3);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse ScrollWheel"), 0.2f);
    // Relative movement feeds the axis and leaves the position alone.
    EXPECT_EQ(Input::MousePosition(), Vec2());
    Step();
    EXPECT_EQ(Input::Axis("Mouse Y"), 0);
    EXPECT_EQ(Input::Axis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(Input::Axis("Right_4"), 0.5f);
    EXPECT_EQ(Input::Axis("Right_5"), 0);
    EXPECT_THROW(Input::Axis("Right_6"), ArgumentError);
    EXPECT_THROW(Input::IsMouseHeld(3), ArgumentError);
}

TEST_F(InputTest, AWarmDragAllocatesNothing) {
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    // Lets the press settle first, so that any buffers have grown before the count is taken. The
    // count then covers both feeding the move and the frame that handles it.
    Step(2);
    const uint64_t before = support::AllocationCount();
    InputFeed::MoveMouse({5, 5});
    Step();
    EXPECT_EQ(support::AllocationCount(), before);
}

}  // namespace
}  // namespace engine
