/*
 * Feeds made-up SDL events to an offscreen window and checks the window events and input state
 * that result. A test queues events with Send, then calls Poll, which lets the window translate
 * them and steps the world once. Input is read after that.
 */
#include "engine/platform/window.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "support/world_test.h"

namespace engine {
namespace {

using enum WindowEvent;
using testing::ElementsAre;

class WindowTest : public support::WorldTest {
protected:
    // Takes out whatever opening the window has queued, so that tests see only their own events.
    WindowTest() { Poll(); }

    // SDL copies the event into its queue, so the address of a parameter is enough.
    static void Send(SDL_Event event) { SDL_PushEvent(&event); }
    static void SendChange(Uint8 change) { Send({.window = {.type = SDL_WINDOWEVENT, .event = change}}); }

    std::vector<WindowEvent> Poll() {
        const std::span<const WindowEvent> events = window.PollEvents();
        Step();
        return {events.begin(), events.end()};
    }

    Window window{{.width = 100, .height = 200, .offscreen = true}};
};

TEST_F(WindowTest, APressIsATouchFromTheBottomLeftUntilTheFocusGoes) {
    EXPECT_EQ(Screen::Size(), Vec2(100, 200));
    // SDL counts y from the top and Input from the bottom: 200 - 50 = 150.
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN,
                     .button = SDL_BUTTON_LEFT,
                     .state = SDL_PRESSED,
                     .x = 25,
                     .y = 50}});
    Send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_w}}});
    Poll();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(25, 150));
    EXPECT_TRUE(Input::IsKeyHeld(Key::W));

    // No release is sent for the button or the key, so losing the focus must let go of both.
    SendChange(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_THAT(Poll(), ElementsAre(FocusLost));
    EXPECT_FALSE(Input::IsMouseHeld(kLeftMouseButton));
    EXPECT_FALSE(Input::IsKeyHeld(Key::W));
}

TEST_F(WindowTest, APressOnTheTopRowIsOnTheScreen) {
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED}});
    Poll();
    ASSERT_EQ(Input::Touches().size(), 1u);
    // A plain flip would give 200, which is already off the screen.
    EXPECT_EQ(Input::Touches()[0].position, Vec2(0, 199.5f));
}

TEST_F(WindowTest, OnlyAMinimisedWindowIsRestored) {
    // The first restore is dropped because the window was not minimised. Maximising after the
    // minimise counts as the restore.
    for (const Uint8 change :
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED})
        SendChange(change);
    Send({.type = SDL_QUIT});
    EXPECT_THAT(Poll(), ElementsAre(Minimised, Restored, CloseRequested));
    // The fixture's window is still open, and a second one is refused.
    EXPECT_THROW(Window({.offscreen = true}), InvalidOperationError);
}

TEST(WindowWithoutDisplay, OpensOnlyOffscreen) {
    // Without these variables SDL has no display to open, even on a desktop.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    EXPECT_THROW(Window(WindowOptions{}), DisplayError);
    EXPECT_EQ(Window::ContextId(), 0u);
    const Window offscreen({.offscreen = true});
    EXPECT_NE(Window::ContextId(), 0u);
}

}  // namespace
}  // namespace engine
