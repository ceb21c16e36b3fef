#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/navigation/nav_geometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct TileLayer;

/// A place on the mesh.
struct NavPoint {
    Vec3 position;
    uint32_t polygon = 0;
};

/// The polygons that lead to a goal, or as near to it as they can.
struct NavPath {
    std::span<const uint32_t> polygons;  ///< Valid until the next search.
    Vec3 end;
    bool truncated = false;  ///< The way goes on past `end`, but was too long to hold.
};

/// The walkable surface of a scene, in tiles that are made anew where obstacles come and go.
///
/// It keeps each tile's cells and runs the stages of Detour's tile cache over them itself. The cache's own
/// bookkeeping would silently drop cuts that are wide, or that come many at once.
class NavMesh {
public:
    /// The most polygons that a crowd's corridor takes.
    static constexpr int kMaxPathLength = 255;

    /// Covers what lies within `bounds`. Throws `ArgumentError` when that is too large for the cell size.
    NavMesh(std::span<const NavSolid> solids, const Bounds& bounds, const NavMeshSettings& settings);
    ~NavMesh();

    const NavMeshSettings& Settings() const { return m_settings; }
    dtNavMesh& Polygons() { return *m_polygons; }
    dtNavMeshQuery& Query() { return *m_query; }

    /// Makes these the only cuts, and rebuilds the tiles for which that is a change.
    void SetCuts(std::span<const NavCut> cuts);
    /// Counts the changes, after which paths may be broken.
    int Revision() const { return m_revision; }

    std::optional<NavPoint> Nearest(const Vec3& point, float maxDistance) const;
    NavPath FindPath(const NavPoint& from, const Vec3& goal);
    /// The same way as the points at which it turns, and its end.
    std::vector<Vec3> FindCorners(const NavPoint& from, const Vec3& goal);

private:
    bool Touches(const NavCut& cut, const TileLayer& layer) const;
    void Carve(const NavCut& cut, const TileLayer& layer, std::span<uint8_t> areas) const;
    void BuildTile(TileLayer& layer);
    std::optional<NavPoint> NearestInBox(const Vec3& point, float halfSize) const;
    std::optional<NavPath> FindStraightPath(const NavPoint& from, const Vec3& goal);
    NavPath Search(const NavPoint& from, const NavPoint& to);
    NavPoint Slide(const NavPoint& from, const Vec3& toward);
    NavPath PathThrough(int polygonCount, const Vec3& goal) const;

    NavMeshSettings m_settings;
    std::vector<TileLayer> m_layers;
    std::vector<NavCut> m_cuts;
    std::unique_ptr<dtNavMesh> m_polygons;
    std::unique_ptr<dtNavMeshQuery> m_query;
    std::vector<uint32_t> m_path;
    int m_revision = 0;
};

}  // namespace engine
