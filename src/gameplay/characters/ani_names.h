#pragma once

#include <string_view>

/// The animation states that characters and towers are expected to have.
struct AniNames {
    static constexpr std::string_view kIdle = "idle";
    static constexpr std::string_view kRun = "run";
    static constexpr std::string_view kStandingAttack = "attack1";
    static constexpr std::string_view kWalkingAttack = "walk_attack";
    static constexpr std::string_view kDead = "dead";
    static constexpr std::string_view kTowerAttack = "attack";
};

/// The share of a state's length over which it is faded in.
inline constexpr float kAniFade = 0.2f;
