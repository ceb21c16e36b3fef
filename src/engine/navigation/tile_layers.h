#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <recastnavigation/DetourTileCacheBuilder.h>

#include "engine/navigation/nav_geometry.h"

namespace engine {

inline constexpr int kCellsPerTile = 48;
inline constexpr float kCellHeight = 0.1f;

/// One floor of one tile as a grid of cells, before anything is cut out of it.
struct TileLayer {
    dtTileCacheLayerHeader header;
    std::vector<uint8_t> heights;
    std::vector<uint8_t> areas;
    std::vector<uint8_t> connections;
};

/// Finds the cells that an agent can stand on, in tiles counted from `bounds.min`.
std::vector<TileLayer> BuildTileLayers(std::span<const NavSolid> solids, const Bounds& bounds,
                                       const NavMeshSettings& settings);

}  // namespace engine
