#pragma once

#include "engine/core/type_builder.h"

namespace engine {

/// A key of the keyboard. Letters, digits and function keys are each numbered consecutively.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Tab, Backspace, Delete, Home, End,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::RightAlt) + 1;

void Describe(EnumBuilder<Key>& type);

}  // namespace engine
