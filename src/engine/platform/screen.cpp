/*
 * Limits the size when it is set, but clips the safe area when it is read, so that it follows
 * later resizes.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    s_width = std::max(width, 1);
    s_height = std::max(height, 1);
}

Rect Screen::SafeArea() {
    const Rect whole = Rect::FromMinMax({}, Size());
    return s_safeArea ? whole.Intersection(*s_safeArea) : whole;
}

}  // namespace engine
