#pragma once

#include "engine/core/math.h"

namespace Zol {

/// One view of the pointer: each question is put to the left mouse button, and then to the first touch.
class GameInputManager {
public:
    /// The left button released in this frame, whatever the fingers; or the one finger down lifted.
    static bool IsClickTouch();
    /// In a frame without a touch, where the pointer was last.
    static engine::Vec2 TouchPostion();
    static bool IsTouchBegin();
    static bool IsTouchEnd();
    static bool IsTouchMoveing();
    static bool IsSingleDrag();
    static bool IsDoubleDrag();
    static bool IsTouchedUI();

    static float GetAxisX();
    static float GetAxisY();
    static float GetMouseScrollWheel();
    static bool IsTouchMoved();
};

}  // namespace Zol
