/*
 * Turns the placing fields of a shape into a flat list of matrices, each with a brightness. The
 * list grows from the inside out: the shape's own place, then its repeats, then one doubling per
 * mirror letter, then the scatter. `Combine` multiplies one stage onto the next and limits the
 * product. A scatter draws from one generator seeded by its own seed, so the order of the draws
 * decides where copies land.
 */
#include "engine/render/model/placing.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/model/shape.h"

namespace engine::model {
namespace {

constexpr size_t kMostCopies = 50000;
constexpr int kTriesPerCopy = 30;

float DistanceToLine(const Vec2& point, const Vec2& from, const Vec2& to) {
    // Two equal ends would divide by zero, so the distance is then simply that to the point.
    const float along = from == to ? 0 : glm::dot(point - from, to - from) / SqrLength(to - from);
    return glm::distance(point, Lerp(from, to, along));
}

bool Encloses(const std::vector<Vec2>& outline, const Vec2& point) {
    bool inside = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
        // Counts the edges crossed to the right of the point; an odd number means inside. The
        // uneven comparison skips level edges, which would divide by zero, and counts a corner
        // shared by two rising edges once. In a square from (0, 0) to (2, 2), the point (1, 1)
        // crosses only the edge at x = 2.
        if ((a.y > point.y) != (b.y > point.y) && point.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, point.y)))
            inside = !inside;
    }
    return inside;
}

bool Covers(const Clearing& clearing, const Vec2& point) {
    const std::vector<Vec2>& path = clearing.points;
    if (clearing.area.Contains(point) || (clearing.filled && Encloses(path, point))) return true;
    for (size_t i = 0; i < path.size(); ++i) {
        // An open path ends by pairing its last point with itself, so a path of one point clears a
        // disc.
        const size_t next = clearing.filled ? (i + 1) % path.size() : std::min(i + 1, path.size() - 1);
        if (DistanceToLine(point, path[i], path[next]) < clearing.radius) return true;
    }
    return false;
}

std::vector<Vec2> FindSpots(const Scatter& scatter, Random& random) {
    std::vector<Vec2> spots;
    // Gives up after 30 tries per wanted copy, so a crowded area yields fewer spots than `count`
    // instead of looping forever.
    for (int tries = scatter.count * kTriesPerCopy; tries > 0 && std::ssize(spots) < scatter.count; --tries) {
        const Vec2 spot = scatter.area.Min() + Vec2{random.Unit(), random.Unit()} * scatter.area.Size();
        const auto forbids = [&](const Clearing& clearing) { return Covers(clearing, spot); };
        const auto crowds = [&](const Vec2& other) {
            return SqrLength(other - spot) < scatter.spacing * scatter.spacing;
        };
        if (std::ranges::none_of(scatter.avoid, forbids) && std::ranges::none_of(spots, crowds))
            spots.push_back(spot);
    }
    return spots;
}

// The spots are all found before the first lean is drawn, so changing tilt, turn or scale does not
// move them. A turn of 360 gives headings from -180 to 180, and a variation of 0.2 gives a
// brightness from 0.8 to 1.2.
std::vector<Placement> Strew(const Scatter& scatter) {
    Random random(static_cast<uint64_t>(scatter.seed));
    std::vector<Placement> places;
    for (const Vec2& spot : FindSpots(scatter, random)) {
        const Vec2 lean = random.InsideUnitCircle() * scatter.tilt;
        const float heading = random.Range(-0.5f, 0.5f) * scatter.turn;
        const float scale = random.Range(scatter.scale.x, scatter.scale.y);
        places.push_back({Compose({spot.x, 0, spot.y}, FromEuler({lean.x, heading, lean.y}), Vec3(scale)),
                          1 + scatter.variation * random.Range(-1.f, 1.f)});
    }
    return places;
}

// The step is compounded: the third copy has it applied twice, so with a rotation the offsets bend
// into an arc.
std::vector<Placement> Repeated(const Repeat& repeat) {
    const Mat4 step = Compose(repeat.offset, repeat.rotation, Vec3(1));
    std::vector<Placement> places(1);
    while (std::ssize(places) < repeat.count) places.push_back({step * places.back().matrix});
    return places;
}

std::vector<Placement> Mirrored(char axis) {
    std::vector<Placement> places(2);
    // Negates one column of the matrix, with 'x' as column 0. `CheckShape` admits no letter that
    // would index past the third.
    places[1].matrix[axis - 'x'] *= -1;
    return places;
}

/// All of `inner` at each of `outer`.
std::vector<Placement> Combine(const std::vector<Placement>& outer, const std::vector<Placement>& inner) {
    // Checked before anything is multiplied: 1000 repeats under three mirrors make 8000 places,
    // and a scatter of 7 would make 56000 and throw.
    if (outer.size() * inner.size() > kMostCopies) throw ArgumentError("there are too many copies");
    std::vector<Placement> places;
    for (const Placement& a : outer) {
        for (const Placement& b : inner) places.push_back({a.matrix * b.matrix, a.brightness * b.brightness});
    }
    return places;
}

}  // namespace

std::vector<Placement> PlaceCopies(const Shape& shape) {
    // The repeat stands on the outside, so its offset is not stretched by the shape's own scale.
    std::vector<Placement> places =
        Combine(Repeated(shape.repeat), {{Compose(shape.position, shape.rotation, shape.scale)}});
    for (const char axis : shape.mirror) places = Combine(Mirrored(axis), places);
    return shape.scatter ? Combine(Strew(*shape.scatter), places) : places;
}

}  // namespace engine::model
