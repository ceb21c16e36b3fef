/*
 * Turns the samples of a path into vertices, triangles, UVs and normals for a box or tube. The
 * constructor computes a frame for each sample; `CalcVertex` then carries each corner of the
 * section from ring to ring and writes the result as strips. The other methods rely on that exact
 * vertex order, and the UV and normal methods check the count. Normals are measured from the
 * unshifted path, so `CalcNormal` has to run before `PivotAdjust`.
 */
#include "widgets/path/path_sweep.h"

#include "engine/core/errors.h"
#include "engine/render/mesh.h"
#include "framework/core/math_utils.h"

using namespace engine;

namespace {

// Multiplied by `rectSize`, these give the corners in order round the section, so that neighbours
// in the list bound one side.
constexpr std::array<Vec2, 4> kBoxCorners{Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1)};
/// The cosine below which a direction counts as lying in a plane.
constexpr float kLeastIncidence = 1e-4f;

// Maps strip vertices 0, 1, 2, 3, 4 to rings 0, 1, 1, 2, 2. The first and last rings occur once,
// the others twice.
size_t RingOf(size_t stripVertex) {
    return (stripVertex + 1) / 2;
}

/// How far the segment `own` starts ahead of the segment `neighbour` beside it; negative when behind.
float Lead(std::span<const Vec3> own, std::span<const Vec3> neighbour) {
    // If `neighbour` runs from (0, 0, 0) to (0, 0, 1) and `own` starts at (1, 0, 0.5) in the same
    // direction, the part of `across` along `own` is 0.5, and the result is 0.5. Starting at z =
    // -0.5 gives -0.5.
    const Vec3 across = own[0] - neighbour[0];
    const float length = std::abs(glm::dot(across, Normalized(own[1] - own[0])));
    return glm::dot(neighbour[1] - neighbour[0], across) >= 0 ? length : -length;
}

}  // namespace

PathSweep::PathSweep(const PathMeshRecipe& recipe)
    : m_style(recipe.style),
      m_path(recipe.samples),
      m_profile(recipe.profile),
      m_sides(static_cast<size_t>(m_style.SideCount())) {
    // The frame lists run parallel to `m_path`: index `ring` means the same sample in all of them.
    MathUtils::CalcVectors(m_path, m_normals, m_tangents, m_bitangents);
}

void PathSweep::CalcVertex(std::vector<Vec3>& vertices) const {
    std::vector<Edge> edges;
    for (size_t corner = 0; corner < m_sides; ++corner) edges.push_back(SweepCorner(corner));

    vertices.clear();
    for (size_t strip = 0; strip < StripCount(); ++strip) {
        // Strips 2s and 2s + 1 belong to side s and follow corners s and s + 1. With four sides,
        // strip 7 gets corner 4 % 4 = 0, which closes the section.
        const Edge& edge = edges[(strip + 1) / 2 % m_sides];
        for (size_t i = 0; i < kStripLength; ++i) vertices.push_back(edge[RingOf(i)]);
    }
    if (!m_style.cap) return;
    // The caps get their own copies of the last and first rings. `CalcTriangle` and `CalcNormal`
    // count on the end cap coming first.
    for (const Edge& edge : edges) vertices.push_back(edge.back());
    for (const Edge& edge : edges) vertices.push_back(edge.front());
}

// The offset's x goes along the normal and its y along the bitangent. A tube starts each corner at
// the same offset and turns it about the tangent: with six sides, corner 2 is turned by 120
// degrees, plus `rotate`.
Vec3 PathSweep::FirstPoint(size_t corner) const {
    const Vec2 offset =
        m_style.isRectangle ? kBoxCorners[corner] * m_style.rectSize : Vec2(m_style.tubeRadius, 0);
    const float around =
        m_style.isRectangle ? 0 : 360 * static_cast<float>(corner) / static_cast<float>(m_sides);
    const Vec3 point = m_path[0] + m_normals[0] * offset.x + m_bitangents[0] * offset.y;
    return MathUtils::RotateAround(point, m_path[0], m_tangents[0], m_style.rotate + around);
}

PathSweep::Edge PathSweep::SweepCorner(size_t corner) const {
    Edge edge;
    Vec3 base = FirstPoint(corner);
    for (size_t ring = 0; ring < kRings; ++ring) {
        // `base` carries only the mitred point. Correction, displacement and twist go into the
        // stored copy, so they don't build up from ring to ring.
        if (ring > 0) base = Mitre(base, ring);
        edge[ring] = Twist(Displace(CorrectCorner(base, ring), ring), ring);
    }
    return edge;
}

Vec3 PathSweep::Mitre(const Vec3& point, size_t ring) const {
    Vec3 direction;
    // When samples coincide there is no direction between them, so later samples are tried until
    // one differs.
    for (size_t next = ring; direction == Vec3() && next < kRings; ++next)
        direction = Normalized(m_path[next] - m_path[ring - 1]);
    // A ray that runs along the plane, or has no direction at all, can't be intersected with it.
    // The point then simply moves by the step between the samples.
    if (std::abs(glm::dot(direction, m_tangents[ring])) < kLeastIncidence)
        return point + m_path[ring] - m_path[ring - 1];
    return MathUtils::RayPlaneIntersect(point, direction, m_tangents[ring], m_path[ring]);
}

Vec3 PathSweep::CorrectCorner(const Vec3& point, size_t ring) const {
    if (!m_style.cornerCorrection || ring == 0 || ring + 1 == kRings) return point;
    const Vec3 out = point - m_path[ring], back = m_path[ring - 1] - m_path[ring],
               on = m_path[ring + 1] - m_path[ring];
    // A positive dot product means that the two segments meet at less than 90 degrees. With
    // segments of length 1 and 3, a corner 5 away from the path is pulled in to 2, their mean.
    const bool spikes =
        glm::dot(back, on) > 0 && glm::length(out) > std::max(glm::length(back), glm::length(on));
    return spikes ? m_path[ring] + Normalized(out) * ((glm::length(back) + glm::length(on)) / 2) : point;
}

Vec3 PathSweep::Displace(const Vec3& point, size_t ring) const {
    const Vec3 out = Normalized(point - m_path[ring]);
    // Corners level with the path or below it get no lift, so with `onlyDisplaceTopVertex` they
    // stay in place.
    const Vec3 up = glm::dot(out, m_bitangents[ring]) > kLeastIncidence ? m_bitangents[ring] : Vec3();
    return point + (m_style.onlyDisplaceTopVertex ? up : out) * (m_style.curveMultiply * m_profile[ring]);
}

Vec3 PathSweep::Twist(const Vec3& point, size_t ring) const {
    // Ring 0 shares the centre, axis and angle of ring 1, so the first segment turns as a whole.
    // For a `twist` of 360, rings 0 and 1 turn by 3.6 degrees and ring 99 by 356.4.
    const size_t about = std::max<size_t>(ring, 1);
    return MathUtils::RotateAround(point, m_path[about], m_tangents[about],
                                   RingParameter(ring) * m_style.twist);
}

void PathSweep::CalcTriangle(std::vector<uint32_t>& indices) const {
    constexpr uint32_t kBeside = kStripLength;
    constexpr std::array<uint32_t, 6> kQuad{1, 0, kBeside, 1, kBeside, kBeside + 1};
    const auto sides = static_cast<uint32_t>(m_sides);
    indices.clear();
    for (uint32_t side = 0; side < sides; ++side) {
        // Vertices i and i + 1 span one segment, while i + 1 and i + 2 lie on the same ring, hence
        // the step of 2. Side 1 with i = 2 starts at 398 and joins 398 and 399 to 596 and 597.
        for (uint32_t i = 0; i < kStripLength; i += 2)
            AppendTriangles(indices, kQuad, 2 * side * kBeside + i, m_style.flip);
    }
    if (!m_style.cap) return;
    const uint32_t end = 2 * sides * kBeside, start = end + sides;
    // Each cap is a fan round its first vertex. The two fans wind in opposite directions because
    // the caps face opposite ways.
    for (uint32_t i = 1; i + 1 < sides; ++i) indices.insert(indices.end(), {end, end + i, end + i + 1});
    for (uint32_t i = 1; i + 1 < sides; ++i) indices.insert(indices.end(), {start, start + i + 1, start + i});
}

void PathSweep::CalcUV(std::vector<Vec2>& uvs, std::span<const Vec3> vertices) const {
    CheckCount(vertices);
    uvs.clear();
    for (size_t strip = 0; strip < StripCount(); ++strip) {
        // The corner isn't wrapped here: the last strip gets `across` = 1 instead of 0, so the
        // last side doesn't run backwards through the texture.
        const size_t corner = (strip + 1) / 2;
        const float across = static_cast<float>(corner) / static_cast<float>(m_sides);
        if (m_style.UVmethod == PathMeshStyle::kUvBySegment) {
            AppendSegmentUvs(uvs, vertices, strip, across);
        } else {
            AppendRunningUvs(uvs, vertices.subspan(strip * kStripLength, kStripLength), across);
        }
    }
    if (m_style.cap) AppendCapUvs(uvs);
}

void PathSweep::AppendRunningUvs(std::vector<Vec2>& uvs, Strip strip, float across) const {
    float length = 0;
    for (size_t i = 0; i < kStripLength; ++i) {
        // Doubled vertices add no length, so by length both get the same v.
        if (i > 0) length += glm::distance(strip[i - 1], strip[i]);
        const float along = m_style.UVmethod == PathMeshStyle::kUvByIndex
                                ? static_cast<float>(i) / (kStripLength - 1)
                                : length;
        uvs.push_back(Vec2(across, along) * m_style.UVTile + m_style.UVOffset);
    }
}

void PathSweep::AppendSegmentUvs(std::vector<Vec2>& uvs, std::span<const Vec3> vertices, size_t strip,
                                 float across) const {
    const float u = (across + m_style.UVOffset.x) * m_style.UVTile.x;
    for (size_t i = strip * kStripLength; i < (strip + 1) * kStripLength; i += 2) {
        // Strips must be appended in order, since each reads the UVs of the one before. An even
        // strip repeats the corner of its predecessor and takes over its v; an odd one lies across
        // a side and adds its lead.
        float v = strip == 0 ? m_style.UVOffset.y : uvs[i - kStripLength].y;
        if (strip % 2 == 1)
            v += Lead(vertices.subspan(i), vertices.subspan(i - kStripLength)) * m_style.UVTile.y;
        uvs.emplace_back(u, v);
        uvs.emplace_back(u, v + glm::distance(vertices[i], vertices[i + 1]) * m_style.UVTile.y);
    }
}

void PathSweep::AppendCapUvs(std::vector<Vec2>& uvs) const {
    for (size_t i = 0; i < 2 * m_sides; ++i) {
        const float degrees =
            360 * static_cast<float>(i % m_sides) / static_cast<float>(m_sides) + m_style.CapUVTile.x;
        const Vec2 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
        uvs.push_back(direction * (2 * m_style.tubeRadius * m_style.CapUVTile.y));
    }
}

void PathSweep::CalcNormal(std::vector<Vec3>& normals, std::span<const Vec3> vertices) const {
    CheckCount(vertices);
    normals.clear();
    for (size_t i = 0; i < StripCount() * kStripLength; ++i) {
        const Vec3 out = Normalized(vertices[i] - m_path[RingOf(i % kStripLength)]);
        normals.push_back(m_style.flip ? -out : out);
    }
    if (!m_style.cap) return;
    normals.insert(normals.end(), m_sides, m_tangents.back());
    normals.insert(normals.end(), m_sides, -m_tangents.front());
}

void PathSweep::PivotAdjust(std::span<Vec3> vertices) const {
    // The whole mesh moves by one vector, taken from the first sample's frame, so its shape is
    // unchanged.
    const Vec3 lift = m_bitangents[0] * (m_style.isRectangle ? m_style.rectSize.y : m_style.tubeRadius);
    for (Vec3& vertex : vertices) vertex += lift;
}

void PathSweep::CheckCount(std::span<const Vec3> vertices) const {
    // A capped box has 8 strips of 198 vertices and 8 cap vertices, 1592 in all.
    if (vertices.size() != StripCount() * kStripLength + (m_style.cap ? 2 * m_sides : 0))
        throw ArgumentError("These are not the vertices of the path's mesh");
}
