#pragma once

#include <limits>

/// Characters, buildings and trees live while this holds for their HP.
constexpr bool HasHealth(float hp) {
    return hp > std::numeric_limits<float>::denorm_min();
}
