/*
 * Translates SDL's mouse, finger, key and pad events into calls on InputFeed. FeedInput sorts them
 * by type; positions are turned into fractions of the window and then, by ToScreen, into pixels
 * counted from the bottom left. While the cursor is locked, the mouse passes on its movement but
 * no position.
 */
#include "engine/platform/window_input.h"

#include <SDL.h>

#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

// Relies on letters, digits and function keys each standing in an unbroken run in Key: SDLK_d is 3
// after SDLK_a, so it becomes the third key after Key::A.
Key After(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return After(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return After(Key::Digit0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return After(Key::F1, code - SDLK_F1);
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

int ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kLeftMouseButton;
        case SDL_BUTTON_RIGHT: return kRightMouseButton;
        case SDL_BUTTON_MIDDLE: return kMiddleMouseButton;
        default: return -1;
    }
}

/// From fractions of the window, counted from its top left.
Vec2 ToScreen(const Vec2& fraction) {
    // On a screen of 1000 x 2000, a press at the very top has the fraction 0 and lands at 2000,
    // which becomes 1999.5 below. Only the coordinate that lies on the edge is moved.
    const Vec2 position = Vec2(fraction.x, 1 - fraction.y) * Screen::Size();
    // No rectangle contains its upper and right edges, so a press there would pass through every window.
    return glm::mix(position, position - 0.5f, glm::equal(position, Screen::Size()));
}

void FeedMotion(const SDL_MouseMotionEvent& motion, const Vec2& windowSize) {
    // SDL counts y downwards, so the vertical movement changes its sign.
    if (Input::IsCursorLocked()) return InputFeed::MoveMouseBy({motion.xrel, -motion.yrel});
    InputFeed::MoveMouse(ToScreen(Vec2(motion.x, motion.y) / windowSize));
}

void FeedButton(const SDL_MouseButtonEvent& button, const Vec2& windowSize) {
    // The position goes first, so that the press happens where the cursor is now and not where the
    // last motion left it.
    if (!Input::IsCursorLocked()) InputFeed::MoveMouse(ToScreen(Vec2(button.x, button.y) / windowSize));
    InputFeed::SetMouseButton(ToButton(button.button), button.state == SDL_PRESSED);
}

void FeedFinger(const SDL_TouchFingerEvent& finger) {
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touchpad is a mouse.
    const int id = static_cast<int>(finger.fingerId);
    const Vec2 position = ToScreen({finger.x, finger.y});
    switch (finger.type) {
        case SDL_FINGERDOWN: return InputFeed::BeginTouch(id, position);
        case SDL_FINGERUP: return InputFeed::EndTouch(id, position);
        default: return InputFeed::MoveTouch(id, position);
    }
}

}  // namespace

// Only mouse positions need `windowSize`; SDL gives those of fingers as fractions already.
void FeedInput(const SDL_Event& event, const Vec2& windowSize) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return FeedMotion(event.motion, windowSize);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return FeedButton(event.button, windowSize);
        case SDL_MOUSEWHEEL: return InputFeed::Scroll(static_cast<float>(event.wheel.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return FeedFinger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The repeats of a held key are dropped, so it goes down once and comes up once.
            if (!event.key.repeat) InputFeed::SetKey(ToKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return;
        case SDL_JOYAXISMOTION:
            // Axes count from 1 here and from 0 in SDL. Values run from -32768 to 32767, so the
            // result spans -1 to just below 1; 16384 gives 0.5.
            return InputFeed::SetPadAxis(event.jaxis.axis + 1, static_cast<float>(event.jaxis.value) / 32768);
        default: return;
    }
}

}  // namespace engine
