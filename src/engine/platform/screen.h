#pragma once

#include <optional>

#include "engine/core/geometry.h"

namespace engine {

/// The surface that the game is shown on, in pixels from its bottom left. The window or a test sets the
/// facts; without either it is a phone's, upright. Main thread only.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static Vec2 Size() { return {s_width, s_height}; }
    /// Each side is at least 1, so that a minimised window divides nothing by zero.
    static void SetSize(int width, int height);

    /// The part that no notch or system bar covers.
    static Rect SafeArea();
    /// Passing none makes the whole screen safe, whatever its size.
    static void SetSafeArea(std::optional<Rect> area) { s_safeArea = area; }

    /// Whether the screen may dim while nobody touches it. The window carries this out.
    static bool MaySleep() { return s_maySleep; }
    static void SetMaySleep(bool maySleep) { s_maySleep = maySleep; }

private:
    static inline int s_width = 750;
    static inline int s_height = 1334;
    static inline std::optional<Rect> s_safeArea;
    static inline bool s_maySleep = true;
};

}  // namespace engine
