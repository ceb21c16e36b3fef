/*
 * Tells kinds of building apart; a plain Building answers kNone.
 */
#pragma once

enum class EnumBuildingType { kNone, kBarracks, kTower, kFence };
