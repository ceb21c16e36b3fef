/*
 * Cuts a flat polygon into triangles by ear clipping: a convex corner whose triangle holds no
 * other corner is cut off, and the search starts again on what is left. AreaNormal supplies the
 * direction against which turns are judged.
 */
#include "engine/render/polygon.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace engine {
namespace {

using Ear = std::array<uint32_t, 3>;

/// Whether the ear can be cut off: its tip is convex, and no other corner lies in it.
bool IsFree(const Ear& ear, std::span<const Vec3> corners, std::span<const uint32_t> left,
            const Vec3& normal) {
    const Vec3 &a = corners[ear[0]], &b = corners[ear[1]], &c = corners[ear[2]];
    const auto turn = [&](const Vec3& from, const Vec3& to, const Vec3& point) {
        return glm::dot(glm::cross(to - from, point - from), normal);
    };
    return turn(a, b, c) > 0 && std::ranges::none_of(left, [&](uint32_t other) {
               const Vec3& p = corners[other];
               // Compared by place and not by number, so corners that coincide with the ear's own
               // do not block it. Another corner on the ear's edge does.
               return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 &&
                      turn(c, a, p) >= 0;
           });
}

}  // namespace

// Triangles fanned out over a dent point the other way and cancel the excess.
Vec3 AreaNormal(std::span<const Vec3> corners) {
    Vec3 sum;
    for (size_t i = 2; i < corners.size(); ++i)
        sum += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    return sum;
}

std::vector<uint32_t> Triangulate(std::span<const Vec3> corners) {
    const Vec3 normal = AreaNormal(corners);
    std::vector<uint32_t> left(corners.size());
    std::iota(left.begin(), left.end(), 0);
    const auto earAt = [&](size_t tip) {
        return Ear{left[(tip + left.size() - 1) % left.size()], left[tip], left[(tip + 1) % left.size()]};
    };

    std::vector<uint32_t> triangles;
    while (left.size() >= 3) {
        size_t tip = 0;  // Where no ear is free, the last one has to do.
        while (tip + 1 < left.size() && !IsFree(earAt(tip), corners, left, normal)) ++tip;
        for (const uint32_t corner : earAt(tip)) triangles.push_back(corner);
        // One corner goes with each cut, so n corners give n - 2 triangles, and fewer than three
        // give none.
        left.erase(left.begin() + static_cast<ptrdiff_t>(tip));
    }
    return triangles;
}

}  // namespace engine
