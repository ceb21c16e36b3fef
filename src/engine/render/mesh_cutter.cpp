#include "engine/render/mesh_cutter.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>

#include <glm/common.hpp>

#include "engine/core/random.h"
#include "engine/render/polygon.h"

namespace engine {
namespace {

/// Corners closer than this are the same corner.
constexpr float kWeldDistance = 1e-4f;
/// How far a cut leans at random from square across a piece's longest side.
constexpr float kSlant = 0.6f;
/// How much lighter a cut face is than the surface around it.
constexpr Color kFreshness{1.2f, 1.15f, 1.05f, 1};

struct Corner {
    Vec3 position, normal;
    Vec2 uv;
    Color color;
    float glow = 0;
};

using Triangle = std::array<Corner, 3>;
/// Triangles that meet have corners of exactly the same position.
using Piece = std::vector<Triangle>;
using PositionKey = std::array<float, 3>;

PositionKey KeyOf(const Vec3& position) {
    return {position.x, position.y, position.z};
}

Corner CornerOf(const MeshData& data, uint32_t i) {
    Corner corner{glm::round(data.vertices[i] / kWeldDistance) * kWeldDistance,
                  data.normals.empty() ? kUp : data.normals[i]};
    if (!data.uvs.empty()) corner.uv = data.uvs[i];
    if (!data.colors.empty()) corner.color = data.colors[i].ToColor();
    if (!data.glows.empty()) corner.glow = data.glows[i];
    return corner;
}

Bounds BoundsOf(const Piece& piece) {
    Bounds bounds{piece[0][0].position, piece[0][0].position};
    for (const Triangle& triangle : piece) {
        for (const Corner& corner : triangle) bounds.Encapsulate(corner.position);
    }
    return bounds;
}

/// How large it looks: half the surface of its box.
float Bulk(const Piece& piece) {
    const Vec3 size = BoundsOf(piece).Size();
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

/// The sets of triangles that hang together.
std::vector<Piece> SeparateShapes(const MeshData& data) {
    std::vector<uint32_t> link(data.vertices.size());
    std::map<PositionKey, uint32_t> firstAt;
    for (uint32_t i = 0; i < link.size(); ++i)
        link[i] = firstAt.try_emplace(KeyOf(CornerOf(data, i).position), i).first->second;
    const auto root = [&](uint32_t i) {
        while (link[i] != i) i = link[i] = link[link[i]];
        return i;
    };
    for (size_t i = 0; i < data.indices.size(); ++i)
        link[root(data.indices[i])] = root(data.indices[i - i % 3]);

    std::map<uint32_t, Piece> byRoot;
    for (auto at = data.indices.begin(); at != data.indices.end(); at += 3) {
        byRoot[root(at[0])].push_back({CornerOf(data, at[0]), CornerOf(data, at[1]), CornerOf(data, at[2])});
    }
    std::vector<Piece> shapes;
    shapes.reserve(byRoot.size());
    for (auto& entry : byRoot) shapes.push_back(std::move(entry.second));
    return shapes;
}

/// Splits a piece by a plane and closes both halves.
class Slicer {
public:
    Slicer(const Piece& piece, const Plane& plane) : m_plane(plane) {
        for (const Triangle& triangle : piece) Divide(triangle);
        while (!m_rim.empty()) Cap(TakeLoop());
    }

    Piece front;
    Piece back;

private:
    struct RimEdge {
        Corner from;
        Vec3 to;
    };

    float Height(const Corner& corner) const { return m_plane.SignedDistance(corner.position); }

    /// Always worked out from the front end, so that both triangles of an edge get the very same point.
    Corner Crossing(const Corner& a, const Corner& b) const {
        const float t = Height(a) / (Height(a) - Height(b));
        return {Lerp(a.position, b.position, t), UnitNormal(Lerp(a.normal, b.normal, t)), Lerp(a.uv, b.uv, t),
                Lerp(a.color, b.color, t), Lerp(a.glow, b.glow, t)};
    }

    void Divide(const Triangle& triangle) {
        std::vector<Corner> before, behind;
        std::optional<Corner> entry, exit;
        for (size_t i = 0; i < 3; ++i) {
            const Corner &corner = triangle[i], &next = triangle[(i + 1) % 3];
            const bool inFront = Height(corner) > 0;
            (inFront ? before : behind).push_back(corner);
            if (inFront == (Height(next) > 0)) continue;
            const Corner crossing =
                inFront ? exit.emplace(Crossing(corner, next)) : entry.emplace(Crossing(next, corner));
            before.push_back(crossing);
            behind.push_back(crossing);
        }
        for (size_t i = 2; i < before.size(); ++i) front.push_back({before[0], before[i - 1], before[i]});
        for (size_t i = 2; i < behind.size(); ++i) back.push_back({behind[0], behind[i - 1], behind[i]});
        if (entry && exit) m_rim.emplace(KeyOf(entry->position), RimEdge{*entry, exit->position});
    }

    std::vector<Corner> TakeLoop() {
        std::vector<Corner> loop;
        for (auto edge = m_rim.begin(); edge != m_rim.end();) {
            const RimEdge taken = m_rim.extract(edge).mapped();
            loop.push_back(taken.from);
            if (taken.to == loop[0].position) break;
            edge = m_rim.find(KeyOf(taken.to));
        }
        return loop;
    }

    void Cap(const std::vector<Corner>& loop) {
        std::vector<Vec3> outline;
        outline.reserve(loop.size());
        for (const Corner& corner : loop) outline.push_back(corner.position);
        const Color color = loop[0].color * kFreshness;
        const auto facing = [&](uint32_t i, const Vec3& normal) {
            return Corner{outline[i], normal, loop[i].uv, color};
        };
        const std::vector<uint32_t> indices = Triangulate(outline);
        const Vec3& ahead = m_plane.normal;
        for (auto at = indices.begin(); at != indices.end(); at += 3) {
            front.push_back({facing(at[0], -ahead), facing(at[1], -ahead), facing(at[2], -ahead)});
            back.push_back({facing(at[2], ahead), facing(at[1], ahead), facing(at[0], ahead)});
        }
    }

    Plane m_plane;
    std::multimap<PositionKey, RimEdge> m_rim;  ///< The edges that the front half lacks, by their start.
};

Plane ChoosePlane(const Piece& piece, Random& random) {
    const Bounds box = BoundsOf(piece);
    const Vec3 size = box.Size();
    const Vec3 longest = size.y >= std::max(size.x, size.z) ? kUp : (size.x >= size.z ? kRight : kForward);
    const Vec3 through = box.Center() + size * longest * random.Range(-0.12f, 0.12f);
    return Plane::Through(through, Normalized(longest + random.InsideUnitSphere() * kSlant));
}

/// Halves the bulkiest piece until there are enough.
void CutUp(std::vector<Piece>& pieces, size_t count) {
    Random random;
    for (size_t tries = count * 2; tries > 0 && pieces.size() < count; --tries) {
        Piece& bulkiest = *std::ranges::max_element(pieces, {}, Bulk);
        Slicer halves(bulkiest, ChoosePlane(bulkiest, random));
        if (halves.front.empty() || halves.back.empty()) continue;
        bulkiest = std::move(halves.front);
        pieces.push_back(std::move(halves.back));
    }
}

void AttachToNearest(std::vector<Piece>& pieces, std::span<const Piece> trimmings) {
    std::vector<Vec3> centers;
    centers.reserve(pieces.size());
    for (const Piece& piece : pieces) centers.push_back(BoundsOf(piece).Center());
    for (const Piece& trimming : trimmings) {
        const Vec3 place = BoundsOf(trimming).Center();
        const auto nearest = std::ranges::min_element(
            centers, {}, [&](const Vec3& center) { return SqrLength(center - place); });
        Piece& piece = pieces[nearest - centers.begin()];
        piece.insert(piece.end(), trimming.begin(), trimming.end());
    }
}

Fragment ToFragment(const Piece& piece) {
    const Vec3 center = BoundsOf(piece).Center();
    MeshData data;
    for (const Triangle& triangle : piece) {
        for (const Corner& corner : triangle) {
            data.indices.push_back(static_cast<uint32_t>(data.vertices.size()));
            data.vertices.push_back(corner.position - center);
            data.normals.push_back(corner.normal);
            data.uvs.push_back(corner.uv);
            data.colors.push_back(Color32::From(corner.color));
            data.glows.push_back(corner.glow);
        }
    }
    return {std::make_shared<Mesh>(std::move(data)), center};
}

}  // namespace

// The mesh first falls into its shapes, and each cut goes through one shape only: where overlapping shapes
// were cut together, their cut faces would lie in one plane and flicker.
std::vector<Fragment> CutIntoFragments(const MeshData& whole, int count) {
    std::vector<Piece> shapes = SeparateShapes(whole);
    if (shapes.empty()) return {};
    std::ranges::stable_sort(shapes, std::greater(), Bulk);

    // Small shapes stay stuck to a fragment, so that enough of the count is left for breaking the large ones.
    const auto wanted = static_cast<size_t>(std::max(count, 1));
    const size_t freed = std::min(shapes.size(), (wanted + 1) / 2);
    std::vector<Piece> pieces(shapes.begin(), shapes.begin() + static_cast<ptrdiff_t>(freed));
    CutUp(pieces, wanted);
    AttachToNearest(pieces, std::span(shapes).subspan(freed));

    std::vector<Fragment> fragments;
    fragments.reserve(pieces.size());
    for (const Piece& piece : pieces) fragments.push_back(ToFragment(piece));
    return fragments;
}

}  // namespace engine
