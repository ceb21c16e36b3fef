/*
 * Builds a Detour mesh out of voxelised tile layers, cuts obstacles out of it and answers
 * nearest-point and path queries. The constructor has the layers made once and keeps them uncut,
 * so a tile can be rebuilt at any time from its layer and the present cuts. SetCuts works out
 * which tiles a change reaches and sends those through BuildTile again. The path queries write
 * into one shared buffer, m_path, which a NavPath views and does not own; whatever is needed from
 * one path has to be read before the next query starts.
 */
#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/errors.h"
#include "engine/navigation/tile_layers.h"

namespace engine {
namespace {

// A polygon's reference has 22 bits for these two, and one is kept for tiles with several floors.
constexpr int kMaxTiles = 1 << 11;
// 11 bits of tile and 10 of polygon make 21. As each floor is a tile of its own, the layers may
// number up to 4096 before Detour's init refuses them.
constexpr int kMaxPolygonsPerTile = 1 << 10;

constexpr int kMaxSearchNodes = 8192;
/// How far, in cells, an outline may stray from the cells that it follows.
constexpr float kOutlineTolerance = 1.1f;
/// How far from the mesh a goal may lie.
constexpr float kGoalReach = 1000;

// The default filter takes in a polygon that has at least one flag set, which is why TilePolygons
// flags them.
const dtQueryFilter kAnyPolygon;

void Require(dtStatus status) {
    if (dtStatusFailed(status))
        throw InvalidOperationError("A tile of the navigation mesh could not be built");
}

/// Recast rounds floors up to the next cell. Cells that end just above round heights keep level ground where
/// it is.
Bounds AlignToCells(Bounds bounds) {
    // Puts the bottom between one and two cells below the lowest point, plus a millimetre. Were
    // cells 0.1 high and the lowest point at 0.25, it would be 0.101; a floor at 0.3 is then 1.99
    // cells up, rounds to 2 and lands at 0.301. Without the millimetre, a rounding error could
    // lift it by a whole cell.
    bounds.min.y = (std::floor(bounds.min.y / kCellHeight) - 1) * kCellHeight + 0.001f;
    bounds.max.y += kCellHeight;
    return bounds;
}

/// Turns a grid of cells into convex polygons, and owns them.
class TilePolygons {
public:
    // Runs the tile cache's stages in their fixed order: regions from cells, outlines from
    // regions, polygons from outlines. `climb` is in cells. The layer comes by value, so its
    // region pointer can be set here without touching the caller's.
    TilePolygons(dtTileCacheLayer cells, int climb) {
        // The first stage writes the regions and the second reads them. The polygons need the
        // outlines alone, so this buffer may go when the constructor ends.
        std::vector<uint8_t> regions(kCellsPerTile * kCellsPerTile);
        cells.regs = regions.data();
        Require(dtBuildTileCacheRegions(&m_allocator, cells, climb));
        Require(dtBuildTileCacheContours(&m_allocator, cells, climb, kOutlineTolerance, *m_outlines));
        Require(dtBuildTileCachePolyMesh(&m_allocator, *m_outlines, *m_mesh));
        // A polygon without a flag would be passed over by every query that uses kAnyPolygon.
        std::fill_n(m_mesh->flags, m_mesh->npolys, 1);
    }

    const dtTileCachePolyMesh& Mesh() const { return *m_mesh; }

private:
    // Memory goes back to the allocator that it came from, so the deleter carries a pointer to it.
    struct Free {
        void operator()(dtTileCacheContourSet* outlines) const {
            dtFreeTileCacheContourSet(allocator, outlines);
        }
        void operator()(dtTileCachePolyMesh* mesh) const { dtFreeTileCachePolyMesh(allocator, mesh); }

        dtTileCacheAlloc* allocator;
    };

    // Must stay the first member: the two below allocate from it when they are made, and give back
    // to it when they are destroyed.
    dtTileCacheAlloc m_allocator;
    std::unique_ptr<dtTileCacheContourSet, Free> m_outlines{dtAllocTileCacheContourSet(&m_allocator),
                                                            {&m_allocator}};
    std::unique_ptr<dtTileCachePolyMesh, Free> m_mesh{dtAllocTileCachePolyMesh(&m_allocator), {&m_allocator}};
};

// Packs the polygons into Detour's tile format and hands them to the mesh. The vertices count
// cells from the tile's corner, and `cs` and `ch` scale them to the world, while the walkable
// sizes are in world units already. Fields not set here are zero, so there is no detail mesh and
// heights come from the polygons themselves.
void AddTile(dtNavMesh& to, const dtTileCachePolyMesh& mesh, const dtTileCacheLayerHeader& header,
             const NavMeshSettings& settings) {
    dtNavMeshCreateParams tile{.verts = mesh.verts,
                               .vertCount = mesh.nverts,
                               .polys = mesh.polys,
                               .polyFlags = mesh.flags,
                               .polyAreas = mesh.areas,
                               .polyCount = mesh.npolys,
                               .nvp = DT_VERTS_PER_POLYGON,
                               .tileX = header.tx,
                               .tileY = header.ty,
                               .tileLayer = header.tlayer,
                               .bmin = {header.bmin[0], header.bmin[1], header.bmin[2]},
                               .bmax = {header.bmax[0], header.bmax[1], header.bmax[2]},
                               .walkableHeight = settings.agentHeight,
                               .walkableRadius = settings.agentRadius,
                               .walkableClimb = settings.maxClimb,
                               .cs = settings.cellSize,
                               .ch = kCellHeight};
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&tile, &data, &size)) Require(DT_FAILURE);
    // With this flag the mesh frees the data when the tile is removed. It takes ownership only if
    // the call succeeds, so after a failure the data is freed here, before Require throws.
    const dtStatus status = to.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) dtFree(data);
    Require(status);
}

// How far the point is from the cut's side, seen from above; zero or less is inside. For a box
// with half sizes 1 and 0.5, a point 1.3 along and 0.9 across is out by 0.3 and 0.4, so 0.5 away.
// For a cylinder of radius 2, an offset of (3, 4) gives 5 - 2 = 3.
float GroundDistance(const NavCut& cut, const Vec2& point) {
    const Vec2 offset = point - Vec2(cut.center.x, cut.center.z);
    const Vec2 local(glm::dot(offset, cut.right), glm::dot(offset, Vec2(-cut.right.y, cut.right.x)));
    return glm::length(glm::max(glm::abs(local) - Vec2(cut.halfSize.x, cut.halfSize.z), 0.f)) - cut.radius;
}

/// The cuts of `these` that `those` lack.
void AddMissing(std::vector<NavCut>& to, std::span<const NavCut> these, std::span<const NavCut> those) {
    // Cuts are compared exactly. Equal ones count as one, since dropping one of a pair leaves the
    // same hole.
    for (const NavCut& cut : these) {
        if (std::find(those.begin(), those.end(), cut) == those.end()) to.push_back(cut);
    }
}

}  // namespace

// The aligned bounds serve both the layers and the mesh's origin, so a layer's tile numbers mean
// the same place in each. No cuts are set yet, so the tiles start out whole.
NavMesh::NavMesh(std::span<const NavSolid> solids, const Bounds& bounds, const NavMeshSettings& settings)
    : m_settings(settings),
      m_polygons(std::make_unique<dtNavMesh>()),
      m_query(std::make_unique<dtNavMeshQuery>()),
      m_path(kMaxPathLength) {
    const Bounds aligned = AlignToCells(bounds);
    const float tileSize = settings.cellSize * kCellsPerTile;
    const Vec3 tiles = glm::ceil(aligned.Size() / tileSize);
    // Put as a negated comparison so that a NaN from bad bounds is refused too.
    if (!(tiles.x * tiles.z <= kMaxTiles))
        throw ArgumentError("The navigation mesh is too large for its cell size");
    m_layers = BuildTileLayers(solids, aligned, settings);

    // Each floor of a tile takes a slot, hence the count of layers and not of tiles. It is at
    // least 1 because the scenery may yield no layer.
    const dtNavMeshParams layout{.orig = {aligned.min.x, aligned.min.y, aligned.min.z},
                                 .tileWidth = tileSize,
                                 .tileHeight = tileSize,
                                 .maxTiles = std::max(static_cast<int>(m_layers.size()), 1),
                                 .maxPolys = kMaxPolygonsPerTile};
    Require(m_polygons->init(&layout));
    Require(m_query->init(m_polygons.get(), kMaxSearchNodes));
    for (TileLayer& layer : m_layers) BuildTile(layer);
}

// Defined here, where the Detour types and TileLayer are complete; the header only declares them.
NavMesh::~NavMesh() = default;

void NavMesh::SetCuts(std::span<const NavCut> cuts) {
    std::vector<NavCut> changed;
    // A moved cut shows up twice, once as new and once as gone, so both the tiles it enters and
    // those it leaves are rebuilt.
    AddMissing(changed, cuts, m_cuts);
    AddMissing(changed, m_cuts, cuts);
    if (changed.empty()) return;
    // After the comparison, which needs the old cuts, and before the rebuilding, which carves from
    // m_cuts.
    m_cuts.assign(cuts.begin(), cuts.end());
    ++m_revision;
    for (TileLayer& layer : m_layers) {
        const auto touches = [&](const NavCut& cut) { return Touches(cut, layer); };
        if (std::any_of(changed.begin(), changed.end(), touches)) BuildTile(layer);
    }
}

// Compares on the ground only, with a circle around the whole cut, so it may say yes for a tile
// that then loses no cell. Half sizes of 3 and 4 with an agent radius of 0.4 reach 5.4 from the
// centre.
bool NavMesh::Touches(const NavCut& cut, const TileLayer& layer) const {
    const Vec2 min(layer.header.bmin[0], layer.header.bmin[2]);
    const Vec2 max(layer.header.bmax[0], layer.header.bmax[2]);
    const Vec2 center(cut.center.x, cut.center.z);
    const float reach = std::hypot(cut.halfSize.x, cut.halfSize.z) + cut.radius + m_settings.agentRadius;
    return glm::distance(glm::clamp(center, min, max), center) <= reach;
}

void NavMesh::Carve(const NavCut& cut, const TileLayer& layer, std::span<uint8_t> areas) const {
    const Vec2 corner(layer.header.bmin[0], layer.header.bmin[2]);
    // A floor is lost if an agent standing on it would overlap the cut in height. For a cut from 0
    // to 2 and an agent 1.8 tall, that is from just above -1.8, where the agent still fits
    // beneath, up to and including 2.
    const float lowestFloor = cut.center.y - cut.halfSize.y - m_settings.agentHeight;
    const float highestFloor = cut.center.y + cut.halfSize.y;
    for (size_t cell = 0; cell < areas.size(); ++cell) {
        const Vec2 place =
            corner + (Vec2(cell % kCellsPerTile, cell / kCellsPerTile) + 0.5f) * m_settings.cellSize;
        const float floor = layer.header.bmin[1] + static_cast<float>(layer.heights[cell]) * kCellHeight;
        // The cut is widened by the agent's radius because the mesh holds the places where an
        // agent's centre may be.
        if (floor > lowestFloor && floor <= highestFloor &&
            GroundDistance(cut, place) <= m_settings.agentRadius) {
            areas[cell] = DT_TILECACHE_NULL_AREA;
        }
    }
}

// Makes the polygons before it touches the mesh, so if a stage throws, the old tile is still in
// place.
void NavMesh::BuildTile(TileLayer& layer) {
    // Carving works on a copy. Done in the layer itself, it would leave the hole there after the
    // cut is gone.
    std::vector<uint8_t> areas = layer.areas;
    for (const NavCut& cut : m_cuts) {
        if (Touches(cut, layer)) Carve(cut, layer, areas);
    }
    const TilePolygons polygons({.header = &layer.header,
                                 .heights = layer.heights.data(),
                                 .areas = areas.data(),
                                 .cons = layer.connections.data()},
                                static_cast<int>(std::lround(m_settings.maxClimb / kCellHeight)));
    // There is no old tile on the first build, or when the cuts had left nothing of it. Detour
    // refuses a tile whose place is taken, so the old one goes first; a tile without polygons is
    // not added at all.
    const dtTileRef old = m_polygons->getTileRefAt(layer.header.tx, layer.header.ty, layer.header.tlayer);
    if (old) Require(m_polygons->removeTile(old, nullptr, nullptr));
    if (polygons.Mesh().npolys > 0) AddTile(*m_polygons, polygons.Mesh(), layer.header, m_settings);
}

std::optional<NavPoint> NavMesh::Nearest(const Vec3& point, float maxDistance) const {
    // Most points lie on the mesh or beside it, and a wide search visits every tile in its reach.
    for (float reach = 0.5f;; reach *= 4) {
        // The reach grows 0.5, 2, 8 and so on up to the limit. With a maxDistance of 5 the boxes
        // are 0.5, 2 and 5, and the third is the last, as its size no longer equals the reach.
        const float distance = std::min({maxDistance, reach, kGoalReach});
        std::optional<NavPoint> nearest = NearestInBox(point, distance);
        // A box's corners lie farther off than its half size, so something nearer could be just
        // outside it. Such a find waits for a wider box, or is dropped at the last.
        if (nearest && glm::distance(nearest->position, point) <= distance) return nearest;
        if (distance != reach) return std::nullopt;
    }
}

std::optional<NavPoint> NavMesh::NearestInBox(const Vec3& point, float halfSize) const {
    const Vec3 halfExtents(halfSize);
    NavPoint nearest;
    // The polygon stays 0, which is no valid reference, when the box holds none.
    m_query->findNearestPoly(&point.x, &halfExtents.x, &kAnyPolygon, &nearest.polygon, &nearest.position.x);
    return nearest.polygon ? std::optional(nearest) : std::nullopt;
}

// Tries the straight line, then a search. If the search ends short of the goal's polygon, it
// slides from there toward the goal and finds the way to that point instead. With no mesh near the
// goal, the way ends where it starts.
NavPath NavMesh::FindPath(const NavPoint& from, const Vec3& goal) {
    if (const std::optional<NavPath> straight = FindStraightPath(from, goal)) return *straight;
    const NavPoint to = Nearest(goal, kGoalReach).value_or(from);
    NavPath path = Search(from, to);
    if (path.truncated || path.polygons.back() == to.polygon) return path;
    // A search that fails ends in a polygon that is only roughly the nearest.
    const NavPoint nearest = Slide({path.end, path.polygons.back()}, to.position);
    const std::optional<NavPath> straight = FindStraightPath(from, nearest.position);
    return straight ? *straight : Search(from, nearest);
}

std::vector<Vec3> NavMesh::FindCorners(const NavPoint& from, const Vec3& goal) {
    const NavPath path = FindPath(from, goal);
    // Room for one corner per polygon, with the start and the end.
    std::vector<Vec3> corners(path.polygons.size() + 2);
    int count = 0;
    m_query->findStraightPath(&from.position.x, &path.end.x, path.polygons.data(),
                              static_cast<int>(path.polygons.size()), &corners[0].x, nullptr, nullptr, &count,
                              static_cast<int>(corners.size()));
    // Start and end fall together, or no corners were found. Otherwise the first point is the
    // start, which is left out.
    if (count < 2) return {path.end};
    return {corners.begin() + 1, corners.begin() + count};
}

NavPath NavMesh::Search(const NavPoint& from, const NavPoint& to) {
    int count = 0;
    m_query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &kAnyPolygon, m_path.data(),
                      &count, kMaxPathLength);
    // A failed search still gives a path of one polygon, as PathThrough needs at least one.
    if (count == 0) m_path[count++] = from.polygon;
    return PathThrough(count, to.position);
}

NavPoint NavMesh::Slide(const NavPoint& from, const Vec3& toward) {
    Vec3 end;
    int count = 0;
    m_query->moveAlongSurface(from.polygon, &from.position.x, &toward.x, &kAnyPolygon, &end.x, m_path.data(),
                              &count, kMaxPathLength);
    // Detour moves the point without fitting its height to the surface; PathThrough does that on
    // the last polygon visited.
    return count > 0 ? NavPoint{PathThrough(count, end).end, m_path[count - 1]} : from;
}

/// Most goals are in plain view. That is found far faster than by a search, which would also zigzag between
/// tiles.
std::optional<NavPath> NavMesh::FindStraightPath(const NavPoint& from, const Vec3& goal) {
    float blockedAt = 0;
    int count = 0;
    m_query->raycast(from.polygon, &from.position.x, &goal.x, &kAnyPolygon, &blockedAt, nullptr,
                     m_path.data(), &count, kMaxPathLength);
    // Detour reports a huge number when no edge is hit. Starting from 0 makes a call that fails
    // count as blocked.
    if (blockedAt < 1 || count == 0) return std::nullopt;
    const NavPath path = PathThrough(count, goal);
    // The ray ignores height, so it can arrive below or above the goal, on a different storey.
    const bool onAnotherFloor = std::abs(path.end.y - goal.y) > m_settings.agentHeight;
    return onAnotherFloor ? std::nullopt : std::optional(path);
}

// Pulls the goal onto the last polygon, so a path that falls short ends at that polygon's nearest
// point. A buffer filled to the brim counts as truncated, even if the way happened to fit exactly.
NavPath NavMesh::PathThrough(int polygonCount, const Vec3& goal) const {
    NavPath path{.polygons = std::span(m_path).first(polygonCount),
                 .truncated = polygonCount == kMaxPathLength};
    m_query->closestPointOnPoly(path.polygons.back(), &goal.x, &path.end.x, nullptr);
    return path;
}

}  // namespace engine
