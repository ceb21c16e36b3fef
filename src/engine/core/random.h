#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// A small, fast generator that gives the same sequence for a seed on every machine. Not for secrets.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    /// The generator of the game's rules; main thread only. What merely looks random keeps a generator of its
    /// own, so that drawing never changes how a level plays.
    static Random& Shared();

    void Seed(uint64_t seed) { m_state = seed; }

    uint32_t Next();
    /// In 0..1, both included.
    float Unit();
    /// Both ends included.
    float Range(float min, float max) { return LerpUnclamped(min, max, Unit()); }
    /// `max` excluded; `min` when the range is empty.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    uint64_t m_state;
};

}  // namespace engine
