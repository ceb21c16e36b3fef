/*
 * Checks the navigation mesh, path finding and agents in small scenes built from JSON. LoadField
 * lays a flat walkable square, to which tests add scenery in the same text or obstacles at run
 * time; agents then get a destination or a velocity and the clock is stepped. Expected places
 * follow from two numbers seen throughout: agents walk at 3.5 per second unless told otherwise,
 * and the mesh keeps about 0.4 away from edges and walls.
 */
#include "engine/navigation/navigation.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/register_types.h"
#include "engine/physics/register_types.h"
#include "support/allocation_count.h"
#include "support/world_test.h"

namespace engine {
namespace {

Vec3 PlaceOf(const NavAgent& agent) {
    return agent.GetTransform().Position();
}

class NavigationTest : public support::WorldTest {
protected:
    NavigationTest() {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
    }

    /// Level ground, of which 80 by 80 can be walked.
    void LoadField(std::string_view scenery = R"({"name": "Nothing"})") {
        // Doubled braces are how fmt writes single ones; the lone pair takes the scenery, which
        // may be several objects parted by commas. The ground box is centred half its height below
        // zero, so its top lies at y = 0.
        LoadScene(fmt::format(R"([{{"name": "Surface", "components": {{"NavSurface": {{"size": [80, 80]}}}}}},
            {{"name": "Ground", "components": {{"BoxCollider": {{"center": [0, -0.5, 0], "size": [500, 1, 500]}}}}}}, {}])",
                              scenery));
    }

    static NavAgent& MakeAgent(const Vec3& position) {
        SceneObject& object = SceneObject::Create("Agent");
        NavAgent& agent = object.AddComponent<NavAgent>();
        object.GetTransform().SetPosition(position);
        return agent;
    }

    SceneObject& MakeObstacle(const Vec3& position, std::string_view fields, float yaw = 0) {
        // The fields come without enclosing braces, which the format string adds around them.
        const std::string json =
            fmt::format(R"({{"name": "Obstacle", "components": {{"NavObstacle": {{{}}}}}}})", fields);
        return Instantiate(ReadTemplate(json), position, AngleAxis(yaw, kUp));
    }

    // The small radius makes height count too: a point well above the mesh is not walkable.
    static bool IsWalkable(const Vec3& point) { return Navigation::SamplePosition(point, 0.1f).has_value(); }
};

TEST_F(NavigationTest, TheMeshLiesOnTheSceneryAndKeepsOutOfIt) {
    LoadField(
        R"({"name": "Rock", "position": [10, 0, 0], "components": {"BoxCollider": {"size": [6, 12, 6]}}},
        {"name": "Boulder", "position": [10, 0, 20], "components": {"SphereCollider": {"radius": 4}}},
        {"name": "Zone", "position": [-10, 0, 0], "components": {"BoxCollider": {"size": 4, "isTrigger": true}}},
        {"name": "Figure", "position": [0, 0, 10], "components": {"CapsuleCollider": {}, "NavAgent": {}}})");
    // The point hangs 2 above the ground, so a radius of 2.5 finds the spot below it and 1.5 finds
    // nothing.
    EXPECT_NEAR(glm::distance(Navigation::SamplePosition({1, 2, 3}, 2.5f).value(), {1, 0, 3}), 0, 0.005);
    EXPECT_FALSE(Navigation::SamplePosition({1, 2, 3}, 1.5f));
    // The rock's near face is at x = 7 and the field ends at x = 40; less the margin of 0.4 that
    // gives 6.6 and 39.6.
    EXPECT_NEAR(Navigation::SamplePosition({8, 0, 0}, 5).value().x, 6.6, 0.25);
    EXPECT_NEAR(Navigation::SamplePosition({100, 0, 0}, 100).value().x, 39.6, 0.25);
    EXPECT_FALSE(IsWalkable({10, 0, 0}));
    EXPECT_FALSE(IsWalkable({10, 0, 20}));
    // Triggers don't block the mesh, and neither does the collider of an object that is itself an
    // agent.
    EXPECT_TRUE(IsWalkable({-10, 0, 0}));
    EXPECT_TRUE(IsWalkable({0, 0, 10}));
    LoadScene("[]");
    EXPECT_FALSE(IsWalkable({}));
}

TEST_F(NavigationTest, AWayTurnsOnlyAtTheCornersOfWhatBlocksIt) {
    EXPECT_TRUE(Navigation::FindWay({}, kForward).empty());
    LoadField();
    // A way leaves out its starting point, so a straight one is just the destination.
    EXPECT_EQ(Navigation::FindWay({0, 0, -10}, {0, 0, 10}).size(), 1u);
    // Spans x from -3 to 7, which makes the left end the shorter way round, with its corner at -3
    // - 0.4 = -3.4.
    MakeObstacle({2, 0, 0}, R"("size": [10, 2, 1])");
    const std::vector<Vec3> way = Navigation::FindWay({0, 0, -10}, {0, 0, 10});
    ASSERT_GE(way.size(), 2u);
    EXPECT_NEAR(way.front().x, -3.4, 0.5);
    EXPECT_LT(glm::distance(way.back(), {0, 0, 10}), 0.1);
}

TEST_F(NavigationTest, TwoHundredAgentsWhoseDestinationIsSetEveryFrameAllGetRoundALongWall) {
    LoadField(R"({"name": "Wall", "components": {"BoxCollider": {"size": [60, 6, 1]}}})");
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 200; ++i) agents.push_back(&MakeAgent(Vec3(i % 20 - 10, 0, -5 - i / 20)));
    for (int frame = 0; frame < 40 * 30; ++frame) {
        // A new goal in each frame must not throw away the search under way, or the agents would
        // never find the end of the wall, 30 to either side.
        for (NavAgent* agent : agents) agent->SetDestination({std::sin(Time::Now()), 0, 15});
        Step();
    }
    const auto arrived = [](const NavAgent* agent) {
        // Two hundred bodies can't share one point, hence the wide circle. It still ends short of
        // the wall, so no one behind it counts as arrived.
        return glm::distance(PlaceOf(*agent), {0, 0, 15}) < 12;
    };
    EXPECT_EQ(std::count_if(agents.begin(), agents.end(), arrived), 200);
}

TEST_F(NavigationTest, AnAgentWalksStraightAtItsSpeedFacesItsWayAndStopsInRange) {
    LoadField();
    NavAgent& agent = MakeAgent({-15, 0, 20});
    // The way is (24, 0, -32), 40 long and along (3, 0, -4). After 4 seconds at 3.5 the agent has
    // done 14 of it, and 13 seconds are more than enough for the rest.
    const Vec3 goal(9, 0, -12);
    agent.SetStoppingDistance(0.1f);
    agent.SetDestination(goal);
    StepSeconds(4);
    EXPECT_LT(Angle(agent.GetTransform().Forward(), {3, 0, -4}), 0.5f);
    EXPECT_NEAR(glm::length(agent.Velocity()), 3.5, 0.01);
    EXPECT_NEAR(agent.RemainingDistance(), 40 - 14, 0.25);
    StepSeconds(9);
    EXPECT_LE(glm::distance(PlaceOf(agent), goal), 0.1f);
    EXPECT_EQ(agent.Velocity(), Vec3());
}

TEST_F(NavigationTest, TheStoppingDistanceCountsFromADestinationInsideAnObstacle) {
    LoadField();
    MakeObstacle({}, R"("size": 3)");
    for (const Vec3& start : {Vec3(10, 0, 0), Vec3(-10, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, -10)}) {
        NavAgent& agent = MakeAgent(start);
        // The mesh ends near 1.9 from the centre, at 1.5 + 0.4. Measured from there instead of
        // from the destination, the agents would halt at about 4.4.
        agent.SetStoppingDistance(2.5f);
        agent.SetDestination({});
        StepSeconds(5);
        EXPECT_NEAR(glm::length(PlaceOf(agent)), 2.4, 0.1);
    }
}

TEST_F(NavigationTest, AVelocityReplacesTheDestinationAndSlidesAlongWalls) {
    LoadField(
        R"({"name": "Wall", "position": [0, 0, 3], "components": {"BoxCollider": {"size": [60, 6, 1]}}})");
    NavAgent& agent = MakeAgent({});
    agent.SetDestination({-20, 0, 0});
    agent.SetVelocity({3, 0, 3});
    // The wall's face at z = 2.5 stops the agent near 2.1, while its motion along x goes on
    // unhindered: 3 * 4 = 12.
    StepSeconds(4);
    EXPECT_NEAR(PlaceOf(agent).x, 12, 0.15);
    EXPECT_NEAR(PlaceOf(agent).z, 2.1, 0.25);
    EXPECT_EQ(agent.GetTransform().Rotation(), Quat());
    // A zero velocity is an order to stand still; the destination given earlier doesn't come back.
    agent.SetVelocity({});
    const Vec3 stoppedAt = PlaceOf(agent);
    Step(5);
    EXPECT_NEAR(glm::distance(PlaceOf(agent), stoppedAt), 0, 1e-4);
}

TEST_F(NavigationTest, AgentsPassEachOtherAndMakeWayForAHigherRank) {
    LoadField();
    NavAgent& left = MakeAgent({-6, 0, 0});
    NavAgent& right = MakeAgent({6, 0, 0});
    left.SetDestination({6, 0, 0});
    right.SetDestination({-6, 0, 0});
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        // Checked in each frame, as agents that walked through each other would still end in the
        // right places.
        ASSERT_GT(glm::distance(PlaceOf(left), PlaceOf(right)), 0.7f);
    }
    EXPECT_NEAR(PlaceOf(left).x, 6, 0.1);

    NavAgent& hero = MakeAgent({6.1f, 0, -3});
    // The smaller number is the higher rank: the hero keeps its line to within a millimetre,
    // though the first agent stands almost on it.
    hero.SetAvoidancePriority(10);
    hero.SetVelocity({0, 0, 3});
    StepSeconds(2);
    EXPECT_NEAR(glm::distance(PlaceOf(hero), {6.1f, 0, 3}), 0, 0.11);
    EXPECT_NEAR(PlaceOf(hero).x, 6.1, 1e-3);
}

TEST_F(NavigationTest, AMixedUpCrowdSettlesIntoAFormation) {
    LoadField();
    const auto slot = [](int index) { return Vec3(index % 6, 0, index / 6) * 1.1f; };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        // Since 7 and 30 share no divisor, i * 7 % 30 gives each starting place once: 0, 7, 14,
        // 21, 28, 5 and so on. No two agents start on the same spot.
        agents.push_back(&MakeAgent(slot(i * 7 % 30) + Vec3(3, 0, 12)));
        agents[i]->SetStoppingDistance(0.1f);
        agents[i]->SetDestination(slot(i));
    }
    StepSeconds(12);
    for (int i = 0; i < 30; ++i) EXPECT_LE(glm::distance(PlaceOf(*agents[i]), slot(i)), 0.1f);
}

TEST_F(NavigationTest, AnAgentGoesAsNearAsItCanAndOnWhenTheWayOpens) {
    LoadField();
    NavAgent& agent = MakeAgent({0, 0, -10});
    agent.SetDestination({0, 0, 10});
    Step(10);
    // The quarter turn lays its length of 200 across the whole field, so there is no way round,
    // and the agent waits at -0.5 - 0.4 = -0.9.
    SceneObject& barrier = MakeObstacle({}, R"("size": [1, 2, 200])", 90);
    StepSeconds(8);
    EXPECT_NEAR(PlaceOf(agent).z, -0.9, 0.25);
    EXPECT_NEAR(PlaceOf(agent).x, 0, 0.25);
    // No new order follows; the agent has kept its destination and walks on by itself.
    barrier.SetActive(false);
    StepSeconds(5);
    EXPECT_NEAR(PlaceOf(agent).z, 10, 0.1);
}

TEST_F(NavigationTest, AnyNumberOfObstaclesIsCarvedAtOnceAndFollowsItsObjects) {
    LoadField();
    std::vector<SceneObject*> trees;
    for (int i = 0; i < 225; ++i)
        trees.push_back(&MakeObstacle(Vec3(i % 15 - 7, 0, i / 15 - 7) * 5.f, R"("shape": "Cylinder")"));
    // No step has run since the obstacles were made, so the queries themselves must see a mesh
    // that is up to date.
    for (const SceneObject* tree : trees) {
        EXPECT_FALSE(IsWalkable(tree->GetTransform().Position()));
        EXPECT_TRUE(IsWalkable(tree->GetTransform().Position() + Vec3(1.3f, 0, 0)));
    }
    // The first tree leaves (-35, -35) for a gap in the grid. The second stays above its old place
    // at (-30, -35) but 5 higher, where it no longer touches the ground.
    trees[0]->GetTransform().SetPosition({2.5f, 0, 2.5f});
    trees[1]->GetTransform().SetPosition({-30, 5, -35});
    EXPECT_TRUE(IsWalkable({-35, 0, -35}));
    EXPECT_TRUE(IsWalkable({-30, 0, -35}));
    EXPECT_FALSE(IsWalkable({2.5f, 0, 2.5f}));
}

TEST_F(NavigationTest, AnAgentSlipsOutOfAnObstacleThatRisesAroundIt) {
    LoadField();
    NavAgent& agent = MakeAgent({1, 0, 0});
    Step();
    MakeObstacle({}, R"("size": [8, 2, 12])");
    Step();
    // It has to walk out, not jump: one step covers little more than 0.1. The nearest side is x =
    // 4, so it comes to rest at about 4.4.
    EXPECT_LT(PlaceOf(agent).x, 1.5);
    StepSeconds(1);
    EXPECT_NEAR(PlaceOf(agent).x, 4.4, 0.25);
    agent.SetDestination({-10, 0, 0});
    StepSeconds(10);
    EXPECT_NEAR(PlaceOf(agent).x, -10, 0.1);
}

TEST_F(NavigationTest, AnAgentClimbsARampToAFloorAboveIt) {
    // The deck's top is at y = 3. The ramp rises 8.6 * sin(20.5°), about 3, and meets the deck's
    // edge at z = 4, so the agent below must first walk away from its goal to the foot near z =
    // 12.
    LoadField(
        R"({"name": "Deck", "position": [0, 2.9, 0], "components": {"BoxCollider": {"size": [8, 0.2, 8]}}},
        {"name": "Ramp", "position": [0, 1.4, 8], "rotation": [20.5, 0, 0], "components": {"BoxCollider": {"size": [4, 0.2, 8.6]}}})");
    NavAgent& agent = MakeAgent({0, 0, -2});
    agent.SetDestination({0, 3, 0});
    StepSeconds(14);
    EXPECT_NEAR(glm::distance(PlaceOf(agent), {0, 3, 0}), 0, 0.15);
}

TEST_F(NavigationTest, AWayTooLongToHoldIsWalkedInPieces) {
    LoadField();
    // The walls are shifted by 4 to alternate sides, each leaving a gap at one edge of the field.
    // The agent must cross about 73 between one gap and the next, some 2,600 in all, of the 3,600
    // it could walk in the time.
    for (int row = 0; row < 36; ++row)
        MakeObstacle(Vec3(row % 2 * 8 - 4, 0, row * 2 - 35), R"("size": [80, 2, 0.1])");
    NavAgent& agent = MakeAgent({0, 0, -38});
    agent.SetSpeed(8);
    agent.SetDestination({0, 0, 38});
    StepSeconds(450);
    EXPECT_NEAR(PlaceOf(agent).z, 38, 0.1);
}

TEST_F(NavigationTest, TheObjectCanBeMovedByHandOrLeftBehind) {
    LoadField();
    NavAgent& agent = MakeAgent({});
    agent.SetDestination({0, 0, 30});
    Step(10);
    // From the old place the goal is over 8 seconds away; from here 2 are plenty, provided the
    // agent takes over the new position.
    agent.GetTransform().SetPosition({0, 0, 28});
    StepSeconds(2);
    EXPECT_NEAR(PlaceOf(agent).z, 30, 0.1);

    // The agent goes on walking, as NextPosition shows, but its object stays where it was.
    agent.SetUpdatePosition(false);
    agent.SetDestination({0, 0, 25});
    StepSeconds(3);
    EXPECT_NEAR(PlaceOf(agent).z, 30, 0.1);
    EXPECT_NEAR(agent.NextPosition().z, 25, 0.1);
}

TEST_F(NavigationTest, OrdersOutlastAGrowingCrowdAndANewMeshButNotSwitchingOff) {
    NavAgent& agent = MakeAgent({});
    // Each LoadField replaces the scene, which this agent has to outlive. Its order is given
    // before there is a mesh at all.
    agent.Owner().KeepAcrossScenes();
    agent.SetDestination({0, 0, 30});
    Step(5);
    EXPECT_FALSE(agent.IsOnNavMesh());
    LoadField();
    StepSeconds(1);
    for (int i = 0; i < 100; ++i) MakeAgent(Vec3(i % 10 + 10, 0, i / 10));
    StepSeconds(1);
    LoadField();
    StepSeconds(1);
    // Three seconds at 3.5 make 10.5, so neither the hundred newcomers nor the second mesh may
    // cost it noticeable time.
    EXPECT_NEAR(PlaceOf(agent).z, 10.4, 0.2);

    const Vec3 stoppedAt = PlaceOf(agent);
    agent.SetEnabled(false);
    Step();
    agent.SetEnabled(true);
    Step(5);
    EXPECT_NEAR(glm::distance(PlaceOf(agent), stoppedAt), 0, 1e-3);
}

TEST_F(NavigationTest, ChasingAMovingGoalAllocatesNothing) {
    LoadField(R"({"name": "Wall", "components": {"BoxCollider": {"size": [10, 6, 1]}}})");
    NavAgent& agent = MakeAgent({0, 0, -5});
    // Lets the agent settle on the mesh, so that what it sets up once is not counted.
    Step(2);
    const uint64_t before = support::AllocationCount();
    for (int frame = 0; frame < 200; ++frame) {
        agent.SetDestination({3 * std::sin(Time::Now()), 0, 5});
        Step();
    }
    EXPECT_EQ(support::AllocationCount(), before);
    EXPECT_NEAR(glm::distance(PlaceOf(agent), agent.Destination()), 0, 1);
}

}  // namespace
}  // namespace engine
