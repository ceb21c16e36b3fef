#include "engine/navigation/crowd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include <recastnavigation/DetourCrowd.h>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {
namespace {

/// A goal has really moved when it has done so by this part of its distance: a far one may wander, a near one
/// not.
constexpr float kGoalTolerance = 0.1f;
/// Agents stop a little short of their stopping distance, so that the game's own test of it surely agrees.
constexpr float kArrivalMargin = 0.99f;
/// A truncated path is continued when this many of its polygons are left.
constexpr int kPathReserve = 16;
/// An agent is held up while it gains ground at less than this part of the speed that it wants.
constexpr float kHeldUpPace = 0.4f;
/// The seconds for which it puts up with that, and for which it then pushes on after it is moving again.
constexpr float kPatience = 0.5f;
constexpr float kSlipSpeed = 8;
/// In radii: how far an agent looks for others and for walls, and for short cuts.
constexpr float kSightRange = 5;
constexpr float kShortCutRange = 30;
/// Agents this near to each other before an update may well collide during it.
constexpr float kTouchMargin = 0.3f;

Vec3 Read(const float* v) {
    return {v[0], v[1], v[2]};
}
void Write(float* to, const Vec3& v) {
    std::copy_n(&v.x, 3, to);
}

void TurnToward(Transform& transform, const Vec3& heading, float maxDegrees) {
    if (SqrLength(heading) < 0.01f) return;
    const Vec3 forward = transform.Forward();
    const float across = forward.z * heading.x - forward.x * heading.z;
    const float degrees = std::atan2(across, forward.x * heading.x + forward.z * heading.z) * kRadToDeg;
    if (std::abs(degrees) > 0.01f)
        transform.RotateWorld(AngleAxis(std::clamp(degrees, -maxDegrees, maxDegrees), kUp));
}

}  // namespace

Crowd::Crowd(NavMesh& mesh, size_t capacity)
    : m_mesh(mesh), m_crowd(MakeDetourCrowd(mesh, capacity)), m_walkers(capacity) {}

Crowd::~Crowd() {
    for (const Walker& walker : m_walkers) {
        if (walker.agent) walker.agent->m_slot.reset();
    }
}

std::unique_ptr<dtCrowd> Crowd::MakeDetourCrowd(NavMesh& mesh, size_t capacity) {
    auto crowd = std::make_unique<dtCrowd>();
    if (!crowd->init(static_cast<int>(capacity), mesh.Settings().agentRadius, &mesh.Polygons()))
        throw std::bad_alloc();
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

dtCrowdAgentParams Crowd::WalkingParameters(const NavAgent& agent) {
    return {.radius = agent.Radius(),
            .height = agent.Height(),
            .maxAcceleration = agent.Acceleration(),
            .maxSpeed = agent.Speed(),
            .collisionQueryRange = agent.Radius() * kSightRange,
            .pathOptimizationRange = agent.Radius() * kShortCutRange,
            .updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS |
                           DT_CROWD_OPTIMIZE_TOPO};
}

void Crowd::Update(std::span<NavAgent* const> agents, float delta) {
    int lowestRank = std::numeric_limits<int>::min();
    for (NavAgent* agent : agents) {
        lowestRank = std::max(lowestRank, agent->m_avoidancePriority);
        if (!agent->m_slot) Admit(*agent);
        if (agent->m_slot) KeepOnMesh(m_walkers[*agent->m_slot]);
        if (agent->m_slot) Obey(m_walkers[*agent->m_slot]);
    }
    m_crowd->update(delta, nullptr);
    for (Walker& walker : m_walkers) {
        if (!walker.agent) continue;
        if (walker.agent->m_avoidancePriority < lowestRank && OutranksAllItTouches(walker))
            UndoPushes(walker, delta);
        WatchProgress(walker, delta);
        Show(walker, delta);
    }
}

void Crowd::Remove(NavAgent& agent) {
    m_crowd->removeAgent(*agent.m_slot);
    m_walkers[*agent.m_slot] = {};
    agent.m_slot.reset();
}

Vec3 Crowd::PositionOf(int slot) const {
    return m_walkers[slot].position + m_walkers[slot].slip;
}

float Crowd::RemainingDistanceOf(int slot) const {
    const dtCrowdAgent& body = *m_walkers[slot].body;
    if (body.targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
    Vec3 at = Read(body.npos);
    float distance = 0;
    for (int corner = 0; corner < body.ncorners; ++corner) {
        const Vec3 next = Read(body.cornerVerts + 3 * corner);
        distance += glm::distance(at, next);
        at = next;
    }
    return distance + glm::distance(at, Read(body.targetPos));
}

void Crowd::Admit(NavAgent& agent) {
    const Vec3 position = agent.GetTransform().Position();
    const dtCrowdAgentParams parameters = WalkingParameters(agent);
    const int slot = m_crowd->addAgent(&position.x, &parameters);
    agent.m_slot = slot;
    m_walkers[slot] = {.agent = &agent, .body = m_crowd->getEditableAgent(slot), .shownAt = position};
    Write(m_walkers[slot].body->vel, agent.m_velocity);
    Place(m_walkers[slot], position);
}

void Crowd::KeepOnMesh(Walker& walker) {
    const Vec3 objectAt = walker.agent->GetTransform().Position();
    if (walker.agent->m_updatePosition && objectAt != walker.shownAt) {
        Place(walker, objectAt);
    } else if (!m_mesh.Polygons().isValidPolyRef(walker.body->corridor.getFirstPoly())) {
        Place(walker, walker.position + walker.slip);
    }
}

void Crowd::Place(Walker& walker, const Vec3& position) {
    const std::optional<NavPoint> nearest = m_mesh.Nearest(position, std::numeric_limits<float>::infinity());
    if (!nearest) return Remove(*walker.agent);
    walker.position = nearest->position;
    walker.slip = position - nearest->position;
    dtCrowdAgent& body = *walker.body;
    Write(body.npos, nearest->position);
    body.corridor.reset(nearest->polygon, body.npos);
    body.boundary.reset();
    body.state = DT_CROWDAGENT_STATE_WALKING;
    body.targetState = DT_CROWDAGENT_TARGET_NONE;
}

void Crowd::Obey(Walker& walker) {
    const NavAgent& agent = *walker.agent;
    dtCrowdAgent& body = *walker.body;
    body.params = WalkingParameters(agent);
    const float distance = agent.m_destination ? glm::distance(walker.position, *agent.m_destination) : 0;
    if (!agent.m_destination || distance <= agent.m_stoppingDistance * kArrivalMargin || agent.m_speed <= 0) {
        Write(body.vel, agent.m_destination ? Vec3() : agent.m_velocity);
        m_crowd->requestMoveVelocity(*agent.m_slot, body.vel);
        body.params.updateFlags = 0;
        return;
    }
    if (NeedsNewPath(walker, *agent.m_destination)) Plan(walker, *agent.m_destination);
    if (!ShouldAvoid(walker)) body.params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
}

bool Crowd::ShouldAvoid(const Walker& walker) {
    const NavAgent& agent = *walker.agent;
    // Avoidance picks from a few coarse velocities, which would make a lone agent weave and an arriving one
    // miss.
    const bool arriving = glm::distance(walker.position, Read(walker.body->targetPos)) < 2 * agent.m_radius;
    // It would also wait for ever before a closed rank. One who needs only to get in range had better wait.
    const bool shouldersThrough = walker.heldUp > kPatience && agent.m_stoppingDistance < agent.m_radius;
    return walker.body->nneis > 0 && !arriving && !shouldersThrough;
}

void Crowd::WatchProgress(Walker& walker, float delta) {
    const Vec3 wanted = Read(walker.body->dvel);
    const Vec3 moved = Read(walker.body->npos) - walker.position;
    const bool slow = glm::dot(moved, wanted) < kHeldUpPace * SqrLength(wanted) * delta;
    const bool losesPatience = slow && walker.heldUp + delta > kPatience;
    walker.heldUp = losesPatience ? 2 * kPatience : std::max(walker.heldUp + (slow ? delta : -delta), 0.f);
}

bool Crowd::NeedsNewPath(const Walker& walker, const Vec3& goal) const {
    return walker.body->targetState != DT_CROWDAGENT_TARGET_VALID ||
           walker.plannedRevision != m_mesh.Revision() ||
           SqrLength(goal - walker.plannedGoal) > SqrLength((goal - walker.position) * kGoalTolerance) ||
           (walker.pathIsTruncated && walker.body->corridor.getPathCount() <= kPathReserve);
}

void Crowd::Plan(Walker& walker, const Vec3& goal) {
    dtCrowdAgent& body = *walker.body;
    const NavPath path = m_mesh.FindPath({walker.position, body.corridor.getFirstPoly()}, goal);
    body.corridor.setCorridor(&path.end.x, path.polygons.data(), static_cast<int>(path.polygons.size()));
    // Detour is told that the path's end is the target, or it would queue a search of its own for the rest.
    Write(body.targetPos, path.end);
    body.targetRef = path.polygons.back();
    body.targetState = DT_CROWDAGENT_TARGET_VALID;
    walker.plannedGoal = goal;
    walker.plannedRevision = m_mesh.Revision();
    walker.pathIsTruncated = path.truncated;
}

bool Crowd::OutranksAllItTouches(const Walker& walker) const {
    bool touchesAny = false;
    for (const dtCrowdNeighbour& neighbour : std::span(walker.body->neis, walker.body->nneis)) {
        const NavAgent& other = *m_walkers[neighbour.idx].agent;
        const float touching = walker.agent->m_radius + other.m_radius + kTouchMargin;
        // Detour keeps the distance squared.
        if (neighbour.dist > touching * touching) continue;
        if (other.m_avoidancePriority <= walker.agent->m_avoidancePriority) return false;
        touchesAny = true;
    }
    return touchesAny;
}

/// Detour knows no priorities, and parts overlapping agents by moving both.
void Crowd::UndoPushes(const Walker& walker, float delta) {
    dtCrowdAgent& body = *walker.body;
    const Vec3 intended = walker.position + Read(body.vel) * delta;
    body.corridor.movePosition(&intended.x, &m_mesh.Query(), m_crowd->getFilter(0));
    Write(body.npos, Read(body.corridor.getPos()));
}

void Crowd::Show(Walker& walker, float delta) {
    NavAgent& agent = *walker.agent;
    Transform& transform = agent.GetTransform();
    walker.position = Read(walker.body->npos);
    if (walker.slip != Vec3()) walker.slip = MoveTowards(walker.slip, Vec3(), kSlipSpeed * delta);
    // A transform that is left alone saves work for all who watch its stamp.
    if (agent.m_updatePosition && walker.position + walker.slip != walker.shownAt) {
        transform.SetPosition(walker.position + walker.slip);
    }
    walker.shownAt = transform.Position();
    if (!agent.m_destination) return;
    agent.m_velocity = Read(walker.body->vel);
    // In a jam the velocity alone flickers from side to side.
    TurnToward(transform, agent.m_velocity + Read(walker.body->dvel), agent.m_angularSpeed * delta);
}

}  // namespace engine
