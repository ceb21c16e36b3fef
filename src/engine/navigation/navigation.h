#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/scene/roster.h"
#include "engine/scene/world.h"

namespace engine {

class Crowd;
class NavAgent;
class NavMesh;
class NavObstacle;
class NavSurface;

/// The world's navigation mesh, with the obstacles in it and the agents on it.
class Navigation final : public System {
public:
    Navigation();
    ~Navigation() override;
    static Navigation& Current() { return World::Current().Get<Navigation>(); }

    /// The nearest point of the mesh, if there is a mesh and that point is within `maxDistance`.
    static std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance);
    /// The corners of the shortest way, after `from` and up to `goal` or as near to it as the mesh comes.
    /// Empty when `from` is not on the mesh or beside it.
    static std::vector<Vec3> FindWay(const Vec3& from, const Vec3& goal);

private:
    friend class NavAgent;
    friend class NavObstacle;
    friend class NavSurface;

    void Run(Phase phase) override;

    void SetMesh(std::unique_ptr<NavMesh> mesh, const NavSurface* surface);
    void AddObstacle(NavObstacle& obstacle);
    void RemoveObstacle(NavObstacle& obstacle);
    void CarveObstacles();

    const NavSurface* m_surface = nullptr;
    std::unique_ptr<NavMesh> m_mesh;
    std::unique_ptr<Crowd> m_crowd;
    Roster<NavAgent> m_agents;
    Roster<NavObstacle> m_obstacles;
    std::vector<NavCut> m_cuts;
    /// The newest stamp among the obstacles' transforms when they were last carved; none if that is due
    /// anyway.
    std::optional<uint64_t> m_carvedStamp;
};

}  // namespace engine
