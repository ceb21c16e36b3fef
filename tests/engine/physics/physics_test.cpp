/*
 * Checks trigger notices, casts and the motion of bodies in a small world. The Make helpers build
 * objects from JSON templates, and time passes only in steps that a test asks for. Sensors write
 * their notices into the fixture's log, which Notices empties after one physics step. Casts need
 * no step: they see objects at once where they were just put. Expected heights follow from the
 * sizes, so a 0.4 box on ground whose top is at y = 0 has its centre at 0.2.
 */
#include "engine/physics/physics.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/register_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "support/allocation_count.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P2(IsNear, expected, tolerance, "") {
    *result_listener << fmt::format("is ({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, expected) <= tolerance;
}

/// Logs "own>other" for an entry, "own=other" for a stay and "own<other" for an exit.
class Sensor : public Component {
public:
    explicit Sensor(std::vector<std::string>& log) : m_log(log) {}

    // Runs after the entry is logged, so the log keeps the entry whatever the callback destroys.
    std::function<void(Collider&)> whenEntered;

private:
    void WhenTriggerEntered(Collider& other) override {
        Log(">", other);
        if (whenEntered) whenEntered(other);
    }
    void WhileInTrigger(Collider& other) override { Log("=", other); }
    void WhenTriggerLeft(Collider& other) override { Log("<", other); }
    void Log(const char* sign, const Collider& other) {
        m_log.push_back(Owner().Name() + sign + other.Owner().Name());
    }

    std::vector<std::string>& m_log;
};

class PhysicsTest : public support::WorldTest {
protected:
    PhysicsTest() { RegisterPhysicsTypes(); }

    // The components argument is the inside of a JSON object, without its braces: doubled braces
    // in the format are literal ones. The angles are in degrees.
    SceneObject& Make(std::string_view name, const Vec3& position, std::string_view components,
                      const Vec3& angles = {}) {
        const std::string json = fmt::format(R"({{"name": "{}", "components": {{{}}}}})", name, components);
        return Instantiate(ReadTemplate(json), position, FromEuler(angles));
    }
    SceneObject& MakeGround() {
        return Make("ground", {0, -0.5f, 0}, R"("BoxCollider": {"size": [100, 1, 100]})");
    }
    SceneObject& MakeZone(std::string_view name, const Vec3& position = {}) {
        SceneObject& zone = Make(name, position, R"("SphereCollider": {"radius": 2, "isTrigger": true})");
        zone.AddComponent<Sensor>(log);
        return zone;
    }
    // Has no sensor, so only the zone's side of a pair is logged. The default capsule reaches 1 up
    // and down and 0.5 sideways.
    SceneObject& MakeWalker(std::string_view name, const Vec3& position = {}) {
        return Make(name, position, R"("CapsuleCollider": {})");
    }
    RigidBody& MakeBody(const Vec3& position, std::string_view collider = R"("BoxCollider": {"size": 0.4})") {
        return *Make("body", position, fmt::format(R"("RigidBody": {{"mass": 2}}, {})", collider))
                    .GetComponent<RigidBody>();
    }

    /// What one physics step reports. The frame is a little longer, so that rounding never leaves it without
    /// one.
    std::vector<std::string> Notices() {
        world.Step(Time::FixedDelta() * 1.0001f);
        return std::exchange(log, {});
    }

    std::vector<std::string> log;
};

TEST_F(PhysicsTest, BothSidesHearOfEntryStayAndExit) {
    MakeZone("zone");
    SceneObject& walker = MakeWalker("walker", {3, 0, 0});
    walker.AddComponent<Sensor>(log);
    EXPECT_THAT(Notices(), IsEmpty());
    // The zone's radius of 2 and the capsule's 0.5 meet up to a distance of 2.5, so 3 was outside
    // and 2.4 is inside.
    walker.GetTransform().SetPosition({2.4f, 0, 0});
    EXPECT_THAT(Notices(), ElementsAre("zone>walker", "walker>zone"));
    EXPECT_THAT(Notices(), ElementsAre("zone=walker", "walker=zone"));
    walker.GetTransform().SetPosition({0, 0, 1});
    EXPECT_THAT(Notices(), ElementsAre("zone=walker", "walker=zone"));
    // Moves the shape and not the object: 1 + 1.6 puts the capsule at z = 2.6, just past 2.5.
    walker.GetComponent<CapsuleCollider>()->SetCenter({0, 0, 1.6f});
    EXPECT_THAT(Notices(), ElementsAre("zone<walker", "walker<zone"));
    EXPECT_THAT(Notices(), IsEmpty());
}

TEST_F(PhysicsTest, SwitchingOnIsAnEntryAndSwitchingOffNoExit) {
    SceneObject& zone = MakeZone("zone");
    SceneObject& walker = MakeWalker("walker");
    Notices();
    for (SceneObject* side : {&zone, &walker}) {
        side->SetActive(false);
        EXPECT_THAT(Notices(), IsEmpty());
        side->SetActive(true);
        EXPECT_THAT(Notices(), ElementsAre("zone>walker"));
        // Off and on between two steps still counts as a new entry, not as a stay.
        side->SetActive(false);
        side->SetActive(true);
        EXPECT_THAT(Notices(), ElementsAre("zone>walker"));
    }
    // Two triggers do not report each other, and the change gives no exit either. Becoming solid
    // again is a new entry.
    walker.GetComponent<Collider>()->SetIsTrigger(true);
    EXPECT_THAT(Notices(), IsEmpty());
    walker.GetComponent<Collider>()->SetIsTrigger(false);
    EXPECT_THAT(Notices(), ElementsAre("zone>walker"));
    DestroyNow(walker);
    world.FinishDestruction();
    EXPECT_THAT(Notices(), IsEmpty());
}

TEST_F(PhysicsTest, ExitsComeFirstAndAllInTheOrderOfSwitchingOn) {
    MakeZone("a");
    SceneObject& b = MakeZone("b", {10, 0, 0});
    SceneObject& first = MakeWalker("1", {10, 0, 0});
    MakeWalker("2");
    MakeWalker("3", {20, 0, 0});
    EXPECT_THAT(Notices(), ElementsAre("a>2", "b>1"));
    // The exit from b comes first although a was made earlier. After it the zones follow in the
    // order they were made, and so do the walkers within a: 1 entering before 2 staying.
    first.GetTransform().SetPosition({});
    b.GetTransform().SetPosition({20, 0, 0});
    EXPECT_THAT(Notices(), ElementsAre("b<1", "a>1", "a=2", "b>3"));
}

TEST_F(PhysicsTest, ANoticeMayDestroyWhatIsStillToBeReported) {
    SceneObject& zone = MakeZone("zone");
    MakeWalker("1");
    const Ref<SceneObject> second = MakeWalker("2");
    // When 1 is reported, 2 has entered too but is still waiting. Destroying it must drop its
    // notice, and 3, made during the reporting, is first seen in the next step. The Ref is false
    // by then, so the callback acts only once.
    zone.GetComponent<Sensor>()->whenEntered = [&](Collider&) {
        if (!second) return;
        DestroyNow(second);
        MakeWalker("3");
    };
    EXPECT_THAT(Notices(), ElementsAre("zone>1"));
    EXPECT_THAT(Notices(), ElementsAre("zone=1", "zone>3"));
}

// The trigger is turned by 45 degrees about y, and each outside position is clear of the shape but
// within its axis-aligned bounds. In the first case (2, 0, -2) is on the box's long axis, while
// (2, 0, 2) is 2.8 away from it. In the third the boxes meet along x up to 0.707 + 0.5 = 1.207,
// but 1.34 apart on the diagonal they do not.
TEST_F(PhysicsTest, TriggersFollowTheTrueShapesNotTheirBounds) {
    const struct {
        const char* trigger;
        const char* solid;
        Vec3 inside, outside;
    } cases[] = {
        {R"("BoxCollider": {"size": [8, 1, 1], "isTrigger": true})",
         R"("CapsuleCollider": {})",
         {2, 0, -2},
         {2, 0, 2}},
        {R"("BoxCollider": {"isTrigger": true})", R"("CapsuleCollider": {})", {0, 1.45f, 0}, {1.1f, 1.4f, 0}},
        {R"("BoxCollider": {"isTrigger": true})", R"("BoxCollider": {})", {1.15f, 0, 0}, {0.95f, 0, 0.95f}},
        {R"("BoxCollider": {"size": 9, "isTrigger": true})", R"("BoxCollider": {})", {}, {5, 0, 5}},
        {R"("SphereCollider": {"isTrigger": true})",
         R"("CapsuleCollider": {})",
         {0, 1.45f, 0},
         {0.8f, 0, 0.8f}},
        {R"("CapsuleCollider": {"isTrigger": true})",
         R"("CapsuleCollider": {})",
         {0, 1.95f, 0},
         {0.8f, 0.5f, 0.8f}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{} and {}", test.trigger, test.solid));
        // Drops the objects of the case before, which could otherwise add notices.
        LoadScene("[]");
        Make("zone", {}, test.trigger, {0, 45, 0}).AddComponent<Sensor>(log);
        Transform& solid = Make("solid", test.inside, test.solid).GetTransform();
        EXPECT_THAT(Notices(), ElementsAre("zone>solid"));
        solid.SetPosition(test.outside);
        EXPECT_THAT(Notices(), ElementsAre("zone<solid"));
    }
}

TEST_F(PhysicsTest, RaysHitTheNearestSolidOfTheirLayers) {
    MakeGround();
    MakeZone("zone", {0, 5, 0});
    SceneObject& ball = Make("ball", {9, 9, 9}, R"("SphereCollider": {})");
    ball.GetTransform().SetPosition({0, 3, 0});
    ball.GetTransform().SetLocalScale(Vec3(2));
    ball.SetLayer(8);
    // The direction is not of unit length, yet distances are in world units: the ball, scaled to
    // radius 1, has its top at y = 4, and 900 - 4 = 896. The zone above it is a trigger and is
    // passed.
    const Ray down{{0, 900, 0}, {0, -3, 0}};

    const RaycastHit hit = Physics::Raycast(down).value();
    EXPECT_EQ(hit.collider->Owner().Name(), "ball");
    EXPECT_NEAR(hit.distance, 896, 0.01);
    EXPECT_FALSE(Physics::Raycast(down, 895));
    EXPECT_FALSE(Physics::Raycast({down.origin, {}}));
    EXPECT_EQ(Physics::Raycast(down, Physics::kUnlimited, ~LayerMask::Of(8))->collider->Owner().Name(),
              "ground");
    EXPECT_EQ(Physics::Raycast({{0, 3, 0}, -kUp})->collider->Owner().Name(), "ground")
        << "it starts in the ball";
}

TEST_F(PhysicsTest, CastsFindPointAndNormalOnWideGroundFromAnyAngle) {
    MakeGround();
    for (float x = -45; x < 45; x += 1.7f) {
        for (const float radius : {0.f, 0.5f}) {
            const Vec3 from(3, 12, -20);
            const Vec3 target(x, 0, 0.6f * x + 4);
            // The centre is aimed one radius above the target, so that the sphere touches the
            // ground exactly there. A radius of 0 must act as a ray.
            const RaycastHit hit = Physics::SphereCast({from, target + kUp * radius - from}, radius).value();
            EXPECT_THAT(hit.point, IsNear(target, 0.02f));
            EXPECT_THAT(hit.normal, IsNear(kUp, 0.01f));
        }
    }
}

TEST_F(PhysicsTest, ASphereCastReportsWhatItStartsInOnlyAmongAllHits) {
    Make("far", {0.8f, 0, 9}, R"("CapsuleCollider": {})");
    Make("wall", {0, 0, 5}, R"("BoxCollider": {"size": [4, 4, 0.2]})");
    Make("around", {0, 0, 0.7f}, R"("BoxCollider": {})");
    Make("beside", {1.1f, 0, 3}, R"("SphereCollider": {})");
    // The empty ray runs from the origin along +z. The wall's face is at 4.9 and the sphere stops
    // 0.5 short of it; the box overlapped at the start is left out.
    EXPECT_NEAR(Physics::SphereCast({}, 0.5f)->distance, 4.4, 0.01);

    // Sorted by distance, with 0 for the overlapped box. The sphere at x = 1.1 is missed because
    // the radii add up to only 1. The capsule is 0.8 off the path, so contact comes sqrt(1 - 0.64)
    // = 0.6 before z = 9, which also gives the normal.
    const std::vector<RaycastHit> hits = Physics::SphereCastAll({}, 0.5f, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_THAT(hits[1].point, IsNear(Vec3(0, 0, 4.9f), 0.01f));
    EXPECT_NEAR(hits[2].distance, 8.4, 0.01);
    EXPECT_THAT(hits[2].normal, IsNear(Vec3(-0.8f, 0, -0.6f), 0.02f));
}

TEST_F(PhysicsTest, AThrownBodyPassesThroughAllUntilItsColliderIsBackAndThenComesToRest) {
    MakeGround();
    Make("roof", {0, 2, 0}, R"("BoxCollider": {"size": [1, 0.2, 4]})");
    RigidBody& coin = MakeBody({0, 1, 0});
    const Ref<Collider> collider = coin.GetComponent<Collider>();
    collider->SetEnabled(false);
    // A velocity change ignores the mass. The rise is 49 / 19.62, about 2.5, which takes the coin
    // through the roof to about 3.5.
    coin.AddForce({2, 7, 0}, ForceMode::VelocityChange);
    while (coin.Velocity().y > 0) Step();
    EXPECT_NEAR(coin.GetTransform().Position().y, 1 + 49 / (2 * 9.81), 0.1);
    // The coin is now about 1.4 along x, past the roof's edge at 0.5, so it comes down on the
    // ground and not on the roof.
    collider->SetEnabled(true);
    StepSeconds(6);
    EXPECT_NEAR(coin.GetTransform().Position().y, 0.2, 0.02);
    EXPECT_GT(coin.GetTransform().Position().x, 2.5);
    const uint64_t stamp = coin.GetTransform().WorldStamp();
    Step(10);
    EXPECT_EQ(coin.GetTransform().WorldStamp(), stamp) << "it sleeps";
}

TEST_F(PhysicsTest, ASleepingBodyFallsWhenItsSupportGoes) {
    MakeGround();
    SceneObject& shelf = Make("shelf", {0, 3, 0}, R"("BoxCollider": {})");
    RigidBody& lower = MakeBody({0, 3.7f, 0});
    RigidBody& upper = MakeBody({0, 4.1f, 0});
    // Long enough for the pile to settle: the shelf's top is at 3.5, so the centres are at 3.7 and
    // 4.1. Destroying a support or moving its transform must wake what lies on it.
    StepSeconds(4);
    EXPECT_NEAR(upper.GetTransform().Position().y, 4.1, 0.02);
    DestroyNow(lower.Owner());
    StepSeconds(4);
    EXPECT_NEAR(upper.GetTransform().Position().y, 3.7, 0.02);
    shelf.GetTransform().SetPosition({5, 3, 0});
    StepSeconds(2);
    EXPECT_NEAR(upper.GetTransform().Position().y, 0.2, 0.02);
}

TEST_F(PhysicsTest, AFastBodyDoesNotJumpThroughAThinFloor) {
    Make("floor", {}, R"("BoxCollider": {"size": [10, 0.05, 10]})");
    RigidBody& ball = MakeBody({0, 5.5f, 0}, R"("SphereCollider": {"radius": 0.1})");
    // With a step of 0.02 this is 1.2 per step, many times the floor's thickness. The ball rests
    // at 0.025 + 0.1.
    ball.SetVelocity({0, -60, 0});
    StepSeconds(2);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.125, 0.02);
}

TEST_F(PhysicsTest, AKinematicBodyStaysWhereItIsPutAndCarriesOthers) {
    RigidBody& tray = MakeBody({}, R"("BoxCollider": {"size": [3, 1, 3]})");
    // Gives the tray a downward speed, which turning kinematic must discard.
    StepSeconds(0.5f);
    tray.SetIsKinematic(true);
    tray.GetTransform().SetPosition({7, 0, 0});
    tray.AddForce(kUp, ForceMode::Impulse);
    RigidBody& load = MakeBody({7, 2, 0});
    StepSeconds(4);
    EXPECT_EQ(tray.GetTransform().Position(), Vec3(7, 0, 0));
    EXPECT_NEAR(load.GetTransform().Position().y, 0.7, 0.02);
    // A fall from rest for one second is about 4.9. The tray's earlier speed, also about 4.9,
    // would double that if it had been kept.
    tray.SetIsKinematic(false);
    StepSeconds(1);
    EXPECT_THAT(tray.GetTransform().Position(), IsNear(Vec3(7, -5, 0), 0.2f));
    EXPECT_LT(load.GetTransform().Position().y, -3);
}

TEST_F(PhysicsTest, ForcesDependOnModeMassAndDistance) {
    RigidBody& body = MakeBody({3, 0, 0});
    // Each acts on the velocity at once, without a step: 100 / 2 * 0.02 = 1 for the force, 4 / 2 =
    // 2 for the impulse, and 3 unchanged by mass.
    body.AddForce({100, 0, 0});
    body.AddForce({0, 4, 0}, ForceMode::Impulse);
    body.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_THAT(body.Velocity(), IsNear(Vec3(1, 2, 3), 1e-4f));
    body.SetVelocity({});
    body.AddExplosionForce(20, {}, 2, 0, ForceMode::Impulse);
    EXPECT_EQ(body.Velocity(), Vec3());
    // The strength falls off linearly: 1 - 3/6 = 0.5, so the speed is 20 * 0.5 / 2 = 5. The 4
    // lowers the centre for the direction only, which becomes (3, 4, 0) / 5.
    body.AddExplosionForce(20, {}, 6, 4, ForceMode::Impulse);
    EXPECT_THAT(body.Velocity(), IsNear(Vec3(3, 4, 0), 1e-4f));
}

TEST_F(PhysicsTest, ABodyIsMadeOfTheCollidersDownToTheNextBody) {
    MakeGround();
    // Left and Right have no body of their own and serve as the table's legs, their undersides 1.5
    // below it. Loose has one, so it stays at 0.5, where it already rests, while its parent sinks.
    SceneObject& table =
        Instantiate(ReadTemplate(R"({"name": "Table", "position": [0, 3, 0], "components": {"RigidBody": {}},
        "children": [{"name": "Left", "position": [-1, -1, 0], "components": {"BoxCollider": {}}},
                     {"name": "Right", "position": [1, -1, 0], "components": {"BoxCollider": {}}},
                     {"name": "Loose", "position": [4, -2.5, 0], "components": {"RigidBody": {}, "SphereCollider": {}}}]})"));
    StepSeconds(4);
    EXPECT_THAT(table.GetTransform().Position(), IsNear(Vec3(0, 1.5f, 0), 0.05f));
    EXPECT_THAT(table.GetTransform().Find("Loose")->Position(), IsNear(Vec3(4, 0.5f, 0), 0.02f));
}

TEST_F(PhysicsTest, AMeshColliderStopsCastsAndBodiesAndFollowsAMeshThatIsSetAgain) {
    // Once placed and scaled, the triangle lies at y = 2 with its long edge on x + z = 4. The ray
    // hits after 9 - 2 = 7, the sphere from below after 9 + 2 - 1 = 10, and (4, 4) is outside the
    // triangle though within its bounds.
    const auto sheet = std::make_shared<Mesh>(MeshData{{{0, 1, 0}, {0, 1, 4}, {4, 1, 0}}, {0, 1, 2}});
    SceneObject& floor = Make("floor", {-2, 0, -2}, R"("MeshCollider": {})");
    floor.GetTransform().SetLocalScale(Vec3(2));
    EXPECT_FALSE(Physics::Raycast({{-2, 9, -2}, -kUp}));
    floor.GetComponent<MeshCollider>()->SetSharedMesh(sheet);
    EXPECT_NEAR(Physics::Raycast({{0, 9, 0}, -kUp}).value().distance, 7, 0.01);
    EXPECT_NEAR(Physics::SphereCast({{0, -9, 0}, kUp}, 1).value().distance, 10, 0.01);
    EXPECT_FALSE(Physics::Raycast({{4, 9, 4}, -kUp}));
    EXPECT_EQ(Physics::SphereCastAll({{0, 2.5f, 0}, kUp}, 1).at(0).distance, 0);
    MakeZone("zone", {-2, 1, 4});
    MakeZone("clear", {5, 2, 5});
    EXPECT_THAT(Notices(), ElementsAre("zone>floor"));

    const RigidBody& box = MakeBody({0, 4, 0});
    StepSeconds(4);
    EXPECT_NEAR(box.GetTransform().Position().y, 2.2, 0.02);
    sheet->SetVertices(std::vector<Vec3>{{0, 0, 0}, {0, 0, 4}, {4, 0, 0}});
    // Setting the same mesh again makes the collider take the changed vertices, and the resting
    // box must wake and fall.
    floor.GetComponent<MeshCollider>()->SetSharedMesh(sheet);
    StepSeconds(2);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.2, 0.02);
}

TEST_F(PhysicsTest, ABodyWithAMeshRestsOnItsHull) {
    MakeGround();
    // Three sides and no base: the hull closes it, so the body stands on the mesh's y = -1.
    const MeshData pyramid{{{0, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {0, 0, 0}}, {0, 1, 3, 1, 2, 3, 2, 0, 3}};
    const RigidBody& body = MakeBody({0, 1.2f, 0}, R"("MeshCollider": {})");
    body.GetComponent<MeshCollider>()->SetSharedMesh(std::make_shared<Mesh>(pyramid));
    StepSeconds(4);
    EXPECT_NEAR(body.GetTransform().Position().y, 1, 0.02);
}

TEST_F(PhysicsTest, WalkingThroughTriggersAllocatesNothingOnceWarm) {
    MakeGround();
    MakeBody({20, 1, 0});
    Make("zone", {}, R"("BoxCollider": {"size": [4, 1, 4], "isTrigger": true})");
    Transform& walker = MakeWalker("walker").GetTransform();
    const auto walk = [&] {
        for (float x = -4; x < 4; x += 0.1f) {
            walker.SetPosition({x, 1, 0});
            Step();
        }
    };
    // The first walk lets storage grow to its full size; only the second is counted.
    walk();
    const uint64_t before = support::AllocationCount();
    walk();
    EXPECT_EQ(support::AllocationCount(), before);
}

}  // namespace
}  // namespace engine
