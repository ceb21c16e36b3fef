/*
 * Builds the polygons of each kind of shape. Solids are described as a stack of loops with equally
 * many corners, listed from the bottom up, which `Loft` joins with walls and closes with two caps;
 * `Walls` leaves the ends open. Round kinds get their loops from `Turn`, which spins a profile of
 * radius and height. A `Stitcher` merges corners and drops collapsed faces, so builders may let
 * loops shrink to a line or a point. Ribbons and grids write corners and faces straight into the
 * surface, as they know their neighbours by index.
 */
#include "engine/render/model/surface.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include <glm/common.hpp>

#include "engine/render/model/shape.h"
#include "engine/render/polygon.h"

namespace engine::model {
namespace {

/// A closed line of corners, clockwise seen from above. All of them may be the same point.
using Loop = std::vector<Vec3>;

/// Makes a surface of polygons given by their corners' places, joining those that coincide.
class Stitcher {
public:
    /// Corners that fall together count once, and a face left without an area is dropped.
    void AddFace(const Loop& places) {
        Surface::Face face;
        for (const Vec3& place : places) face.push_back(CornerAt(place));
        // Removes repeats between neighbours, and the next line does so across the ends. A wall up
        // to the tip of a cone arrives as low, low, tip, tip and leaves as a triangle; a cap whose
        // corners all coincide is dropped.
        face.erase(std::unique(face.begin(), face.end()), face.end());
        if (face.size() > 1 && face.front() == face.back()) face.pop_back();
        if (face.size() >= 3) m_surface.faces.push_back(std::move(face));
    }

    /// Joins each loop to the next, which has as many corners.
    void AddWalls(const std::vector<Loop>& loops) {
        // The facing follows from the order: loops that run clockwise and climb give walls that
        // look outward, while the same loops from the top down would look inward.
        for (size_t level = 1; level < loops.size(); ++level) {
            const Loop &low = loops[level - 1], &high = loops[level];
            for (size_t i = 0; i < low.size(); ++i) {
                const size_t next = (i + 1) % low.size();
                AddFace({low[i], low[next], high[next], high[i]});
            }
        }
    }

    Surface Take() { return std::move(m_surface); }

private:
    uint32_t CornerAt(const Vec3& place) {
        // Places join only if their floats are equal, without tolerance. Builders must therefore
        // reach a shared corner by the same arithmetic, or the surface gets a seam there.
        const auto [entry, isNew] = m_corners.try_emplace({place.x, place.y, place.z});
        if (isNew) entry->second = m_surface.AddCorner(place);
        return entry->second;
    }

    Surface m_surface;
    std::map<std::array<float, 3>, uint32_t> m_corners;
};

Surface Walls(const std::vector<Loop>& loops) {
    Stitcher stitcher;
    stitcher.AddWalls(loops);
    return stitcher.Take();
}

/// The solid through these loops, from the bottom up.
Surface Loft(const std::vector<Loop>& loops) {
    Stitcher stitcher;
    stitcher.AddWalls(loops);
    // Reversed, so that the bottom cap is clockwise seen from below.
    stitcher.AddFace({loops.front().rbegin(), loops.front().rend()});
    stitcher.AddFace(loops.back());
    return stitcher.Take();
}

Vec3 OnGround(const Vec2& point, float height = 0) {
    return {point.x, height, point.y};
}

// Starts at (0, 1) and reaches (1, 0) after a quarter turn, which on the ground leads from +z to
// +x.
Vec2 OnUnitCircle(float turns) {
    return {std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi)};
}

float Fraction(int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// One loop for each point of a profile of radius and height.
std::vector<Loop> Turn(const std::vector<Vec2>& profile, int sides) {
    std::vector<Loop> loops;
    for (const Vec2& point : profile) {
        Loop& loop = loops.emplace_back();
        // Corners sit half a step off the axis, so flat sides face along it: four sides put them
        // at 1/8, 3/8, 5/8 and 7/8 of a turn, a square lined up with x and z.
        for (int i = 0; i < sides; ++i)
            loop.push_back(OnGround(OnUnitCircle(Fraction(2 * i + 1, 2 * sides)) * point.x, point.y));
    }
    return loops;
}

/// With its corners cut off by `cut`.
Loop Rectangle(const Vec2& half, float height, float cut = 0) {
    // Eight corners come out even without a cut, where they coincide in pairs, so that every
    // rectangle can be joined to every other. The second half of the loop is the first one
    // negated.
    const Vec2 in = glm::max(half - cut, 0.f);
    Loop loop;
    for (const float side : {1.f, -1.f}) {
        for (const Vec2& point :
             {Vec2(in.x, half.y), Vec2(half.x, in.y), Vec2(half.x, -in.y), Vec2(in.x, -half.y)}) {
            loop.push_back(OnGround(point * side, height));
        }
    }
    return loop;
}

// Four loops: the bottom drawn in by the bevel, the sides at both bevel heights, and the top drawn
// in. With a size of 2 and a bevel of 0.25 the half widths are 0.75, 1, 1 and 0.75 at heights 0,
// 0.25, 1.75 and 2. Without a bevel the outer pairs coincide and six faces remain.
Surface Box(const Shape& shape) {
    const Vec2 bottom = Vec2(shape.size.x, shape.size.z) / 2.f, top = bottom * shape.taper;
    const float height = shape.size.y;
    const float cut = std::min({shape.bevel, bottom.x, bottom.y, height / 2});
    const auto side = [&](float y) {
        return Rectangle(Lerp(bottom, top, InverseLerp(0, height, y)), y, cut);
    };
    // The bottom cannot go below zero because the cut is limited by it, but a tapered top may be
    // narrower than the cut and needs the clamp.
    return Loft({Rectangle(bottom - cut, 0), side(cut), side(height - cut),
                 Rectangle(glm::max(top - cut, 0.f), height)});
}

Surface Wedge(const Shape& shape) {
    const Vec2 half = Vec2(shape.size.x, shape.size.z) / 2.f;
    // The top loop has no width, so its cap collapses and vanishes. A ridge of 0 lies over the
    // middle, and 1 lies over the +x edge and makes that side vertical.
    Loop ridge = Rectangle({0, half.y * shape.taper.y}, shape.size.y);
    for (Vec3& corner : ridge) corner.x = shape.ridge * half.x;
    return Loft({Rectangle(half, 0), ridge});
}

Surface Cylinder(const Shape& shape, float topRadius) {
    const float height = shape.height, cut = std::min(shape.bevel, height / 2);
    const auto side = [&](float y) {
        return Vec2(Lerp(shape.radius, topRadius, InverseLerp(0, height, y)), y);
    };
    // A radius of 0.5, a height of 1 and a bevel of 0.1 give the profile (0.4, 0), (0.5, 0.1),
    // (0.5, 0.9), (0.4, 1). The cut is limited by the height alone, hence the clamps on the radii.
    return Loft(Turn({{std::max(0.f, shape.radius - cut), 0},
                      side(cut),
                      side(height - cut),
                      {std::max(0.f, topRadius - cut), height}},
                     shape.sides));
}

Surface Capsule(const Shape& shape) {
    const int rings = shape.rings.value_or(2);
    // A capsule lower than its width gets flattened ends instead of ends that overlap.
    const float rise = std::min(shape.radius, shape.height / 2);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const Vec2 arc = OnUnitCircle(Fraction(i, rings) / 4);
        // The last height is set outright, because the cosine of a quarter turn is not exactly 0
        // in floats. When the two ends meet in the middle, their loops must coincide for the band
        // between them to vanish.
        profile.emplace_back(shape.radius * arc.x, i == rings ? rise : rise * (1 - arc.y));
    }
    // The upper end is the lower one mirrored, walked backwards to keep the profile climbing. Its
    // first and last radius are 0, so neither cap survives.
    for (int i = rings; i >= 0; --i) profile.push_back({profile[i].x, shape.height - profile[i].y});
    return Loft(Turn(profile, shape.sides));
}

Surface Torus(const Shape& shape) {
    const int rings = shape.rings.value_or(6);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // The remainder makes the last loop repeat the first to the bit, which closes the tube
        // without caps. The profile starts at the outer rim and climbs from there, so that the
        // walls look outward.
        const Vec2 arc = OnUnitCircle(Fraction(i % rings, rings)) * shape.thickness / 2.f;
        profile.emplace_back(shape.radius + arc.y, arc.x);
    }
    return Walls(Turn(profile, shape.sides));
}

Surface Lathe(const Shape& shape) {
    std::vector<Vec2> profile = shape.points;
    // A profile listed from the top down would turn the solid inside out.
    if (profile.front().y > profile.back().y) std::ranges::reverse(profile);
    return Loft(Turn(profile, shape.sides));
}

Surface Sphere(const Shape& shape) {
    // An icosahedron: a pole, two rings of five that are turned against each other, and a pole.
    const auto ring = [](int step) {
        // Even steps lie on the lower ring and odd ones on the upper. The remainder lets steps 10
        // and 11 hit the same floats as 0 and 1, so the last faces join the first.
        return Normalized(OnGround(OnUnitCircle(Fraction(step % 10, 10)), step % 2 ? 0.5f : -0.5f));
    };
    std::vector<Loop> faces;
    for (int i = 0; i < 10; i += 2) {
        const Vec3 a = ring(i), b = ring(i + 1), c = ring(i + 2), d = ring(i + 3);
        faces.insert(faces.end(), {{-kUp, c, a}, {a, c, b}, {b, c, d}, {b, d, kUp}});
    }
    for (int level = 0; level < shape.detail; ++level) {
        // Takes the old faces out, so that the loop can refill the emptied list. Each one becomes
        // three corner triangles and a middle one: 20, 80, 320, 1280.
        for (const Loop& face : std::exchange(faces, {})) {
            // The middle of an edge is pushed out onto the unit sphere. Two faces add the same
            // ends in opposite order, which gives the same sum, so their new corners still join.
            const Vec3 ab = Normalized(face[0] + face[1]), bc = Normalized(face[1] + face[2]),
                       ca = Normalized(face[2] + face[0]);
            faces.insert(faces.end(),
                         {{face[0], ab, ca}, {face[1], bc, ab}, {face[2], ca, bc}, {ab, bc, ca}});
        }
    }
    Stitcher stitcher;
    for (const Loop& face : faces)
        stitcher.AddFace({face[0] * shape.radius, face[1] * shape.radius, face[2] * shape.radius});
    return stitcher.Take();
}

Loop Outline(const std::vector<Vec2>& points) {
    Loop loop;
    for (const Vec2& point : points) loop.push_back(OnGround(point));
    // The file may list the points in either direction; a normal that looks down shows the wrong
    // one.
    if (AreaNormal(loop).y < 0) std::ranges::reverse(loop);
    return loop;
}

Surface Extrusion(const Shape& shape) {
    const Loop bottom = Outline(shape.points);
    Loop top;
    for (const Vec3& corner : bottom)
        top.push_back(OnGround(Vec2(corner.x, corner.z) * shape.taper, shape.height));
    Surface surface = Loft({bottom, top});
    if (shape.upright) {
        // A quarter turn about x, not a mirroring, so the faces keep looking outward. The
        // outline's z becomes the height, and the depth is centred on z = 0.
        for (Vec3& corner : surface.corners) corner = {corner.x, corner.z, shape.height / 2 - corner.y};
    }
    return surface;
}

Surface Disc(const Shape& shape) {
    // The outer ring comes first, which makes the flat walls face up. A hole takes precedence over
    // given points.
    if (shape.innerRadius > 0) return Walls(Turn({{shape.radius, 0}, {shape.innerRadius, 0}}, shape.sides));
    Stitcher stitcher;
    stitcher.AddFace(shape.points.empty() ? Turn({{shape.radius, 0}}, shape.sides)[0]
                                          : Outline(shape.points));
    return stitcher.Take();
}

/// A Catmull-Rom curve through the points, in `pieces` straight pieces from each to the next.
std::vector<Vec2> Curved(const std::vector<Vec2>& points, int pieces) {
    std::vector<Vec2> curve;
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // The first and last point double as their own missing neighbours.
        const Vec2 &a = points[i > 0 ? i - 1 : 0], &b = points[i], &c = points[i + 1],
                   &d = points[std::min(i + 2, last)];
        // Leaves out the end of each stretch, which the next one starts with. Three points in 4
        // pieces give 2 * 4 + 1 = 9.
        for (int piece = 0; piece < pieces; ++piece) {
            const float t = Fraction(piece, pieces);
            curve.push_back(
                b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
        }
    }
    curve.push_back(points[last]);
    return curve;
}

Surface Ribbon(const Shape& shape) {
    const std::vector<Vec2> path = Curved(shape.points, std::max(1, shape.smooth));
    Surface surface;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2 in = Normalized(path[i] - path[i > 0 ? i - 1 : 0]);
        const Vec2 out = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]);
        const Vec2 heading = Normalized(in + out);
        // Widens the ribbon at a bend so that its edges stay parallel: at a right angle the factor
        // is 0.71 and a half width of 0.5 becomes 0.71. The floor of 0.5 keeps a sharp bend from
        // more than doubling it.
        const float mitre = std::max({glm::dot(heading, in), glm::dot(heading, out), 0.5f});
        const Vec2 aside = Vec2(heading.y, -heading.x) * (shape.width / 2 / mitre);
        const uint32_t left = surface.AddCorner(OnGround(path[i] - aside));
        const uint32_t right = surface.AddCorner(OnGround(path[i] + aside));
        // Every point adds two corners, so the previous pair lies two indices back.
        if (i > 0) surface.faces.push_back({left - 2, left, right, right - 2});
    }
    return surface;
}

// Of triangles whose diagonals alternate, so that its colours show no direction.
Surface Grid(const Shape& shape) {
    const Vec2 size(shape.size.x, shape.size.z);
    // Rounds to whole cells, at least one, and stretches them to fill the size: 10 long with cells
    // of 3 gives 3 cells of 3.33.
    const glm::uvec2 cells = glm::max(glm::round(size / shape.cell), 1.f);
    Surface surface;
    for (uint32_t z = 0; z <= cells.y; ++z) {
        for (uint32_t x = 0; x <= cells.x; ++x) {
            const uint32_t c = surface.AddCorner(OnGround((Vec2(x, z) / Vec2(cells) - 0.5f) * size));
            if (x == 0 || z == 0) continue;
            // A row holds one corner more than it has cells. With 3 cells across, the corner at x
            // = 1, z = 1 is c = 5, which makes b = 4, d = 1 and a = 0.
            const uint32_t b = c - 1, d = b - cells.x, a = d - 1;
            // On odd squares the two triangles share the diagonal from a to c, on even ones that
            // from b to d.
            surface.faces.push_back({a, b, (x + z) % 2 ? c : d});
            surface.faces.push_back({(x + z) % 2 ? a : b, c, d});
        }
    }
    return surface;
}

}  // namespace

std::vector<Vec3> Surface::CornersOf(const Face& face) const {
    std::vector<Vec3> places;
    places.reserve(face.size());
    for (const uint32_t corner : face) places.push_back(corners[corner]);
    return places;
}

// A cylinder and a cone differ only in the top radius they assume when none is given. Groups and
// models have no form of their own and yield an empty surface.
Surface MakeSurface(const Shape& shape) {
    switch (shape.kind) {
        case ShapeKind::Box: return Box(shape);
        case ShapeKind::Wedge: return Wedge(shape);
        case ShapeKind::Cylinder: return Cylinder(shape, shape.topRadius.value_or(shape.radius));
        case ShapeKind::Cone: return Cylinder(shape, shape.topRadius.value_or(0));
        case ShapeKind::Sphere: return Sphere(shape);
        case ShapeKind::Capsule: return Capsule(shape);
        case ShapeKind::Torus: return Torus(shape);
        case ShapeKind::Lathe: return Lathe(shape);
        case ShapeKind::Extrude: return Extrusion(shape);
        case ShapeKind::Disc: return Disc(shape);
        case ShapeKind::Ribbon: return Ribbon(shape);
        case ShapeKind::Grid: return Grid(shape);
        case ShapeKind::Group:
        case ShapeKind::Model: break;
    }
    return {};
}

}  // namespace engine::model
