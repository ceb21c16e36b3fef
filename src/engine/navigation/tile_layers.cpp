/*
 * Turns triangles into grids of walkable cells, a set of layers for each tile, from which polygons
 * can be made. Each solid is prepared once; then every tile goes through Recast's stages in order:
 * rasterise, filter, connect, clear, erode and split into layers. A tile is worked out with a
 * border of extra cells, so it needs nothing from its neighbours' results, and the border is
 * dropped in the last stage.
 */
#include "engine/navigation/tile_layers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <recastnavigation/Recast.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded) {
    if (!succeeded) throw InvalidOperationError("The scenery is too intricate for a navigation mesh");
}

/// A solid with what every tile asks of it.
struct PreparedSolid {
    // Points at the caller's solid, which has to outlive the voxelizer.
    const NavSolid* solid;
    std::vector<uint8_t> areas;
    std::vector<Plane> faces;

    // Inside means behind every face, which holds for convex solids only. A point level with the
    // top is outside.
    bool Contains(const Vec3& point) const {
        return point.y < solid->bounds.max.y &&
               std::all_of(faces.begin(), faces.end(),
                           [&](const Plane& face) { return face.SignedDistance(point) <= 0; });
    }
};

PreparedSolid Prepare(const NavSolid& solid, float maxSlope) {
    const std::vector<Vec3>& corners = solid.triangles;
    PreparedSolid prepared{&solid};
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Vec3 normal = Normalized(glm::cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]));
        // With a slope of 45 degrees the normal's height must be at least 0.707. Faces that look
        // down have a negative one and are not walkable.
        prepared.areas.push_back(normal.y >= std::cos(maxSlope * kDegToRad) ? RC_WALKABLE_AREA
                                                                            : RC_NULL_AREA);
        // The plane's distance is zero on the face and positive outside, as Contains expects.
        if (solid.convex) prepared.faces.push_back({normal, -glm::dot(normal, corners[i])});
    }
    return prepared;
}

/// Runs Recast's voxel stages over one tile at a time.
class TileVoxelizer {
public:
    // Converts the settings to cells. Height is rounded up so that an agent is not let in where it
    // is too tall; the others go to the nearest cell. A radius of 0.4 with cells of 0.2 makes 2
    // cells and a border of 5.
    TileVoxelizer(std::span<const NavSolid> solids, const Bounds& bounds, const NavMeshSettings& settings)
        : m_bounds(bounds),
          m_cellSize(settings.cellSize),
          m_height(static_cast<int>(std::ceil(settings.agentHeight / kCellHeight))),
          m_climb(static_cast<int>(std::lround(settings.maxClimb / kCellHeight))),
          m_radius(static_cast<int>(std::lround(settings.agentRadius / settings.cellSize))),
          m_border(m_radius + 3) {
        for (const NavSolid& solid : solids) {
            // An empty solid is left out because FindFloors takes the address of its first corner.
            if (!solid.triangles.empty()) m_solids.push_back(Prepare(solid, settings.maxSlope));
        }
    }

    void AddLayers(int x, int z, std::vector<TileLayer>& layers) {
        const Bounds tile = TileBounds(x, z);
        const Owned<rcCompactHeightfield> floors = FindFloors(tile);
        // Comes before the erosion, so that the agent's radius is also kept from what is cleared
        // here.
        ClearUnreachable(*floors, tile);
        Require(rcErodeWalkableArea(&m_context, m_radius, *floors));
        const Owned<rcHeightfieldLayerSet> set(rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
        Require(rcBuildHeightfieldLayers(&m_context, *floors, m_border, m_height, *set));
        for (int i = 0; i < set->nlayers; ++i) layers.push_back(Copy(set->layers[i], x, z, i));
    }

private:
    /// With a border, through which a tile sees the walls of its neighbours.
    Bounds TileBounds(int x, int z) const {
        // Tile 0 starts a border's width before the bounds. With 5 cells of 0.2, that is 1 before
        // them.
        const Vec3 firstCell(x * kCellsPerTile - m_border, 0, z * kCellsPerTile - m_border);
        const Vec3 min = m_bounds.min + firstCell * m_cellSize;
        const float side = static_cast<float>(kCellsPerTile + 2 * m_border) * m_cellSize;
        return {min, {min.x + side, m_bounds.max.y, min.z + side}};
    }

    Owned<rcCompactHeightfield> FindFloors(const Bounds& tile) {
        const int side = kCellsPerTile + 2 * m_border;
        const Owned<rcHeightfield> voxels(rcAllocHeightfield(), rcFreeHeightField);
        Require(rcCreateHeightfield(&m_context, *voxels, side, side, &tile.min.x, &tile.max.x, m_cellSize,
                                    kCellHeight));
        for (const PreparedSolid& prepared : m_solids) {
            if (!prepared.solid->bounds.Overlaps(tile)) continue;
            Require(rcRasterizeTriangles(&m_context, &prepared.solid->triangles[0].x, prepared.areas.data(),
                                         static_cast<int>(prepared.areas.size()), *voxels, m_climb));
        }
        // First lets agents step onto low things such as kerbs, then drops floors with too little
        // headroom, including any the first filter has just allowed. Ledges have no filter here:
        // where a drop exceeds the climb the cells are not connected, and the erosion treats that
        // as an edge.
        rcFilterLowHangingWalkableObstacles(&m_context, m_climb, *voxels);
        rcFilterWalkableLowHeightSpans(&m_context, m_height, *voxels);
        Owned<rcCompactHeightfield> floors(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        Require(rcBuildCompactHeightfield(&m_context, m_height, m_climb, *voxels, *floors));
        return floors;
    }

    /// Drops the floors outside the bounds, and those inside solids, which to Recast are hollow.
    void ClearUnreachable(rcCompactHeightfield& floors, const Bounds& tile) const {
        std::vector<const PreparedSolid*> near;
        for (const PreparedSolid& prepared : m_solids) {
            if (prepared.solid->convex && prepared.solid->bounds.Overlaps(tile)) near.push_back(&prepared);
        }
        for (int cell = 0; cell < floors.width * floors.height; ++cell) {
            const unsigned first = floors.cells[cell].index;
            for (unsigned span = first; span < first + floors.cells[cell].count; ++span) {
                // Tests at climbing height above the floor, not on it, so that a solid too low to
                // hinder a step does not clear the floor within it. With a climb of 4 cells, a
                // floor at cell 10 is tested at 14.5.
                const Vec3 voxel(cell % floors.width, floors.spans[span].y + m_climb, cell / floors.width);
                const Vec3 knee = tile.min + (voxel + 0.5f) * Vec3(m_cellSize, kCellHeight, m_cellSize);
                if (!IsFree(knee, near)) floors.areas[span] = RC_NULL_AREA;
            }
        }
    }

    // Tiles are whole, so the last ones may stick out past the bounds, as the borders do. Height
    // is not limited here.
    bool IsFree(const Vec3& point, std::span<const PreparedSolid* const> near) const {
        const bool inBounds = point.x >= m_bounds.min.x && point.x <= m_bounds.max.x &&
                              point.z >= m_bounds.min.z && point.z <= m_bounds.max.z;
        return inBounds && std::none_of(near.begin(), near.end(),
                                        [&](const PreparedSolid* solid) { return solid->Contains(point); });
    }

    // Copies the grids because the layer set is freed when AddLayers returns. The border is gone
    // by now, so a layer is kCellsPerTile wide and deep.
    static TileLayer Copy(const rcHeightfieldLayer& layer, int x, int z, int index) {
        const int cells = layer.width * layer.height;
        return {.header = {.tx = x,
                           .ty = z,
                           .tlayer = index,
                           .bmin = {layer.bmin[0], layer.bmin[1], layer.bmin[2]},
                           .bmax = {layer.bmax[0], layer.bmax[1], layer.bmax[2]},
                           .width = kCellsPerTile,
                           .height = kCellsPerTile},
                .heights = {layer.heights, layer.heights + cells},
                .areas = {layer.areas, layer.areas + cells},
                .connections = {layer.cons, layer.cons + cells}};
    }

    // Recast's logging and timers are switched off.
    rcContext m_context{false};
    std::vector<PreparedSolid> m_solids;
    Bounds m_bounds;
    float m_cellSize;
    // In cells.
    int m_height, m_climb, m_radius, m_border;
};

}  // namespace

// A part of a tile counts as a whole one: bounds 2.5 tiles wide give x = 0, 1 and 2. A tile
// without floors adds no layer, and one with several storeys may add more than one.
std::vector<TileLayer> BuildTileLayers(std::span<const NavSolid> solids, const Bounds& bounds,
                                       const NavMeshSettings& settings) {
    TileVoxelizer voxelizer(solids, bounds, settings);
    const Vec3 tiles = bounds.Size() / (settings.cellSize * kCellsPerTile);
    std::vector<TileLayer> layers;
    for (int z = 0; static_cast<float>(z) < tiles.z; ++z) {
        for (int x = 0; static_cast<float>(x) < tiles.x; ++x) voxelizer.AddLayers(x, z, layers);
    }
    return layers;
}

}  // namespace engine
