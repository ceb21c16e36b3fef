#pragma once

#include <optional>

#include "engine/core/math.h"

namespace playtest {

/// The one finger that a bot plays with. Each call is one frame's movement.
class Finger {
public:
    bool IsDown() const { return m_position.has_value(); }

    /// Comes down, unless it is down already.
    void Press(const engine::Vec2& position);
    void Lift();
    /// Drags so that the player runs in that direction on the ground.
    void Steer(const engine::Vec3& direction);

    /// Where a thumb rests to steer, clear of the buttons.
    static engine::Vec2 RestingPlace();

private:
    std::optional<engine::Vec2> m_position;
};

}  // namespace playtest
