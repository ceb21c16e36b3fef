#pragma once

#include "engine/core/math.h"

namespace Gesture {

enum class EnumGesturePhase {
    kNone,
    kAwaked,   ///< The fingers are down and have not moved yet.
    kStarted,  ///< Told once, before the first update.
    kUpdated,
    kEnded,
};

struct BaseGesture {
    EnumGesturePhase phase = EnumGesturePhase::kNone;
};

// Positions and distances are screen pixels.

struct SingleTapGesture : BaseGesture {
    engine::Vec3 position;
};

struct SingleDragGesture : BaseGesture {
    engine::Vec3 position;
};

struct DoublePinchGesture : BaseGesture {
    float distance = 0;
};

}  // namespace Gesture
