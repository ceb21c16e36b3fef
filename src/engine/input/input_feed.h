#pragma once

#include "engine/input/input.h"

namespace engine {

/// Where a window or a test reports what the player does. `Input` shows it from the next frame on. A button,
/// key or finger changes at most once a frame, and later reports wait, so even the quickest tap is seen.
class InputFeed {
public:
    static void MoveMouse(const Vec2& position);
    /// Movement of a locked cursor, which has no new position.
    static void MoveMouseBy(const Vec2& delta);
    /// Buttons, keys and pad axes that `Input` does not know are ignored.
    static void SetMouseButton(int button, bool down);
    static void Scroll(float notches);
    static void SetKey(Key key, bool down);
    /// `axis` counts from 1: 3 is "Right_3".
    static void SetPadAxis(int axis, float value);

    static void BeginTouch(int fingerId, const Vec2& position);
    static void MoveTouch(int fingerId, const Vec2& position);
    static void EndTouch(int fingerId, const Vec2& position);

    /// Lets go of every button and key and cancels every touch, as when the window loses the focus.
    static void ReleaseAll();

    /// Whether the left button acts as finger 0. The platform profile sets it; it starts on.
    static void SetMouseIsTouch(bool on);
};

}  // namespace engine
