#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavAgent;
class NavMesh;

/// The navigation library's own: it carries the agents' orders into Detour's crowd, and the results out.
///
/// Paths are found here, at once, and only when the goal has really moved or the mesh has changed. Detour's
/// own requests would start over each time a destination is set, and wait for a queue that serves a few
/// agents a frame.
class Crowd {
public:
    Crowd(NavMesh& mesh, size_t capacity);
    ~Crowd();

    // These two let a benchmark compare with a bare crowd of the same quality.
    static std::unique_ptr<dtCrowd> MakeDetourCrowd(NavMesh& mesh, size_t capacity);
    static dtCrowdAgentParams WalkingParameters(const NavAgent& agent);

    size_t Capacity() const { return m_walkers.size(); }
    /// Takes in the agents that are new to it. There must be room for all.
    void Update(std::span<NavAgent* const> agents, float delta);
    void Remove(NavAgent& agent);

    Vec3 PositionOf(int slot) const;
    float RemainingDistanceOf(int slot) const;

private:
    struct Walker {
        NavAgent* agent = nullptr;
        dtCrowdAgent* body = nullptr;
        Vec3 position;  ///< On the mesh, as of the last update.
        /// How far the object still is from there, after the mesh was taken from under it.
        Vec3 slip;
        Vec3 shownAt;  ///< Where the object was left.
        Vec3 plannedGoal;
        int plannedRevision = 0;
        float heldUp = 0;  ///< In seconds.
        bool pathIsTruncated = false;
    };

    void Admit(NavAgent& agent);
    void KeepOnMesh(Walker& walker);
    void Place(Walker& walker, const Vec3& position);
    void Obey(Walker& walker);
    static bool ShouldAvoid(const Walker& walker);
    static void WatchProgress(Walker& walker, float delta);
    bool NeedsNewPath(const Walker& walker, const Vec3& goal) const;
    void Plan(Walker& walker, const Vec3& goal);
    bool OutranksAllItTouches(const Walker& walker) const;
    void UndoPushes(const Walker& walker, float delta);
    static void Show(Walker& walker, float delta);

    NavMesh& m_mesh;
    std::unique_ptr<dtCrowd> m_crowd;
    std::vector<Walker> m_walkers;  ///< By slot.
};

}  // namespace engine
