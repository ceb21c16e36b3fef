/*
 * Keeps the mesh, the obstacles and the crowd in step. Both the queries and the frame's update
 * carve changed obstacles before they use the mesh, and do nothing when there is none.
 */
#include "engine/navigation/navigation.h"

#include <algorithm>
#include <bit>

#include "engine/core/time.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_obstacle.h"

namespace engine {
namespace {

constexpr size_t kSmallestCrowd = 64;
// How far from the mesh the start of a way may lie.
constexpr float kStartReach = 2;

}  // namespace

Navigation::Navigation() = default;
Navigation::~Navigation() = default;

std::optional<Vec3> Navigation::SamplePosition(const Vec3& point, float maxDistance) {
    Navigation& navigation = Current();
    if (!navigation.m_mesh) return std::nullopt;
    navigation.CarveObstacles();
    const std::optional<NavPoint> nearest = navigation.m_mesh->Nearest(point, maxDistance);
    return nearest ? std::optional(nearest->position) : std::nullopt;
}

std::vector<Vec3> Navigation::FindWay(const Vec3& from, const Vec3& goal) {
    Navigation& navigation = Current();
    if (!navigation.m_mesh) return {};
    navigation.CarveObstacles();
    const std::optional<NavPoint> start = navigation.m_mesh->Nearest(from, kStartReach);
    return start ? navigation.m_mesh->FindCorners(*start, goal) : std::vector<Vec3>();
}

void Navigation::Run(Phase phase) {
    if (phase != Phase::Navigation || !m_mesh) return;
    CarveObstacles();
    // Detour visits every slot in every update, so the crowd starts small and is replaced when it is full.
    const size_t agentCount = m_agents.Members().size();
    // Capacity goes up in powers of two: a 65th agent brings a crowd of 128.
    if (!m_crowd || m_crowd->Capacity() < agentCount) {
        m_crowd = std::make_unique<Crowd>(*m_mesh, std::bit_ceil(std::max(agentCount, kSmallestCrowd)));
    }
    if (Time::Delta() > 0) m_crowd->Update(m_agents.Members(), Time::Delta());
}

void Navigation::SetMesh(std::unique_ptr<NavMesh> mesh, const NavSurface* surface) {
    // The crowd was made on the old mesh, so it goes first. Clearing the stamp gets the obstacles
    // carved into the new one.
    m_crowd.reset();
    m_mesh = std::move(mesh);
    m_surface = surface;
    m_carvedStamp.reset();
}

void Navigation::AddObstacle(NavObstacle& obstacle) {
    m_obstacles.Add(obstacle);
    // The newcomer's stamp may be older than the newest one carved, so comparing stamps would miss
    // it.
    m_carvedStamp.reset();
}

void Navigation::RemoveObstacle(NavObstacle& obstacle) {
    m_obstacles.Remove(obstacle);
    m_carvedStamp.reset();
}

// Needs a mesh, which callers check. With no obstacles the stamp is 0, which still differs from
// none, so the last hole is closed too.
void Navigation::CarveObstacles() {
    uint64_t stamp = 0;
    for (const NavObstacle* obstacle : m_obstacles.Members())
        stamp = std::max(stamp, obstacle->GetTransform().WorldStamp());
    if (stamp == m_carvedStamp) return;
    m_carvedStamp = stamp;
    m_cuts.clear();
    for (const NavObstacle* obstacle : m_obstacles.Members()) m_cuts.push_back(obstacle->WorldCut());
    m_mesh->SetCuts(m_cuts);
}

}  // namespace engine
