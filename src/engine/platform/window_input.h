#pragma once

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

/// Hands a mouse, finger, key or pad event to `InputFeed`, and passes over any other. `windowSize` is in the
/// desktop's units, which on a dense display are not pixels.
void FeedInput(const SDL_Event& event, const Vec2& windowSize);

}  // namespace engine
