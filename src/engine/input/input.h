#pragma once

#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

inline constexpr int kLeftMouseButton = 0;
inline constexpr int kRightMouseButton = 1;
inline constexpr int kMiddleMouseButton = 2;
inline constexpr int kMouseButtonCount = 3;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger, from the frame in which it comes down to the one in which it leaves. Those are never the same.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  ///< Since the last frame.
    TouchPhase phase = TouchPhase::Began;
};

/// What the player does in this frame, as `InputFeed` reported it. The answers change only between frames.
/// Positions are pixels from the screen's bottom left. The first finger also works the mouse's left button,
/// so code that handles both reads the touches when there are any. Main thread only.
class Input {
public:
    /// In the order they began.
    static std::span<const Touch> Touches();

    static Vec2 MousePosition();
    /// These three throw `ArgumentError` for a button that does not exist.
    static bool IsMouseHeld(int button);
    static bool WasMousePressed(int button);
    static bool WasMouseReleased(int button);

    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);

    /// "Mouse X" and "Mouse Y" (0.1 per pixel moved in this frame), "Mouse ScrollWheel" (0.1 per notch) and
    /// the pad's "Right_3" to "Right_5" (-1..1). Throws `ArgumentError` for any other name.
    static float Axis(std::string_view name);

    /// Wishes that the window carries out. A locked cursor stays where it is and still moves the axes.
    static bool IsCursorVisible();
    static void SetCursorVisible(bool visible);
    static bool IsCursorLocked();
    static void SetCursorLocked(bool locked);
};

}  // namespace engine
