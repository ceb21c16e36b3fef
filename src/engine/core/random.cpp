/*
 * Draws numbers, points and rotations from one 64-bit state. Every draw goes through `Next`, so
 * the count and order of draws decide what a seed gives.
 */
#include "engine/core/random.h"

namespace engine {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

// SplitMix64: neighbouring seeds give unrelated sequences.
uint32_t Random::Next() {
    uint64_t mixed = m_state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return static_cast<uint32_t>(mixed >> 32);
}

float Random::Unit() {
    // A float holds 24 bits exactly, so the largest draw gives exactly 1.
    return static_cast<float>(Next() >> 8) / 0xffffff;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto count = static_cast<uint64_t>(int64_t{max} - min);
    // Scales the draw instead of taking a remainder: with a count of 6, a draw of 0x80000000 gives
    // 3.
    return static_cast<int>(min + static_cast<int64_t>((Next() * count) >> 32));
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.f, 2 * kPi);
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Unit());
}

Vec3 Random::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Unit());
}

Vec3 Random::OnUnitSphere() {
    // Equal bands of height have equal area on a sphere, so an even y spreads points evenly.
    const float y = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2 * kPi);
    const float radius = std::sqrt(1 - y * y);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

Quat Random::Rotation() {
    const float split = Unit();
    const float first = Range(0.f, 2 * kPi);
    const float second = Range(0.f, 2 * kPi);
    const float a = std::sqrt(split), b = std::sqrt(1 - split);
    // The squares add up to `split` + (1 - `split`), so the result is already a unit quaternion.
    return {a * std::cos(first), a * std::sin(first), b * std::cos(second), b * std::sin(second)};
}

}  // namespace engine
