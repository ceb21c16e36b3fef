/*
 * Dents a four-cornered sheet with a ball and reads the result back from the vertices of the
 * sheet's mesh. The scene has to be loaded first, since the helpers look objects up by name; then
 * the world is stepped and the depths are compared. Two cases run with the multithreading flag
 * both off and on. The last two cover a touch that drags the ball over the sheet and a collider
 * that follows a skinned mesh.
 */
#include <fmt/core.h>

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "gameplay/component_test.h"
#include "gameplay/effects/mesh_modifier.h"

using namespace engine;

namespace {

class Deformation : public ComponentTest {
protected:
    static constexpr float kPhysicsStep = 0.02f;

    /// A square of 2 by 2 around (10, 0, 0), whose first corner lies under the object "Ball".
    void LoadSurface(std::string_view type, std::string_view fields) {
        // Doubled braces are literal ones to fmt, and only the two single pairs take the type and
        // the fields. The fields follow a comma, so an empty string would leave broken JSON.
        LoadScene(fmt::format(R"([
            {{"name": "Camera", "tag": "MainCamera", "position": [10, 9, 0], "rotation": [90, 0, 0], "components": {{"Camera": {{}}}}}},
            {{"name": "Ball"}},
            {{"name": "Sheet", "position": [10, 0, 0], "scale": [2, 1, 2], "layer": "Plane", "components": {{
                "MeshFilter": {{"mesh": "builtin:plane"}}, "BoxCollider": {{"size": [1, 0.01, 1]}},
                "{}": {{"targets": ["Ball"], {}}}}}}}])",
                              type, fields));
        Place("Ball").SetPosition(Place("Sheet").TransformPoint(Vertices()[0]));
    }

    static const std::vector<Vec3>& Vertices() { return Get<MeshFilter>("Sheet").mesh->Vertices(); }
    static std::vector<float> Depths() {
        std::vector<float> depths;
        // Dents go down, so the sign is turned to make a depth positive.
        for (const Vec3& vertex : Vertices()) depths.push_back(-vertex.y);
        return depths;
    }
    static auto Near(float value) { return testing::FloatNear(value, 1e-4f); }
};

TEST_F(Deformation, ADentFallsOffWithTheCosineOfTheDistanceInTheWorld) {
    LoadSurface("MeshModifier", R"("ppRadius": 4)");
    world.Step(kPhysicsStep);
    // With radius 4 the depth is cos(90° * distance / 4). The side corners lie 2 away in the
    // world, which gives cos 45° = 0.7071, and the opposite one 2.828 away, which gives cos 63.6°
    // = 0.444. Distances in the unscaled mesh would be half as long and the dents deeper.
    EXPECT_THAT(Depths(), testing::UnorderedElementsAre(Near(1), Near(0.7071f), Near(0.7071f), Near(0.444f)));
    EXPECT_NE(Get<MeshFilter>("Sheet").mesh->Data().normals[0], kUp);
    EXPECT_EQ(resolver.Find<Mesh>("builtin:plane")->GetBounds().Size().y, 0)
        << "The shared mesh is left alone";
}

TEST_F(Deformation, EachTargetDentsAndTheRadiusItselfIsOutside) {
    LoadSurface("MeshModifier", R"("ppRadius": 2, "ppVerticeDirection": [5, -0.001, 5])");
    const Vec3 corner = Vertices()[0];
    Get<MeshModifier>("Sheet").targets = {Place("Ball"), nullptr, Place("Ball")};
    world.Step(kPhysicsStep);
    // The ball is listed twice and dents by 0.001 each time; the null entry between is passed
    // over. The side corners lie exactly 2 away, and their zeros are matched without a tolerance.
    EXPECT_THAT(Depths(), testing::ElementsAre(Near(0.002f), 0, 0, 0));
    EXPECT_EQ(Vertices()[0].x, corner.x);
}

class DeformationOnEitherThread : public Deformation, public testing::WithParamInterface<bool> {};

TEST_P(DeformationOnEitherThread, ASurfaceDentsAndRecoversOnceItsTargetIsGone) {
    LoadSurface(
        "MeshModifier",
        fmt::format(R"("ppRepair": true, "ppRepairSpeed": 3, "ppMultithreadingSupported": {})", GetParam()));
    // Waits for a depth instead of counting steps, so that one body serves both values of the
    // flag.
    StepUntil([] { return Depths()[0] > 0.5f; });
    EXPECT_EQ(Depths()[1], 0);
    Destroy(Place("Ball").Owner());
    StepSeconds(10);
    EXPECT_THAT(Depths(), testing::Each(Near(0)));
    EXPECT_FALSE(Get<MeshModifier>("Sheet").IsRepairDue());
    const uint32_t revision = Get<MeshFilter>("Sheet").mesh->Revision();
    Step(3);
    // A revision that stands still shows that a recovered surface is no longer written to.
    EXPECT_EQ(Get<MeshFilter>("Sheet").mesh->Revision(), revision);
}

TEST_P(DeformationOnEitherThread, ItCanBeDestroyedAtWorkAndDoesNothingWithoutAMesh) {
    const std::string threaded = fmt::format(R"("ppMultithreadingSupported": {})", GetParam());
    LoadSurface("MeshModifier", threaded);
    StepUntil([] { return Depths()[0] > 0; });
    // This text does not go through fmt, so its braces stand single.
    LoadScene(
        R"([{"name": "Bare", "components": {"MeshFilter": {}, "MeshModifier": {"targets": ["."], "ppRepair": true, )" +
        threaded + "}}}]");
    Step(3);
    EXPECT_FALSE(Get<MeshModifier>("Bare").IsRepairDue());
}

INSTANTIATE_TEST_SUITE_P(Threaded, DeformationOnEitherThread, testing::Bool());

TEST_F(Deformation, TheFirstTargetFollowsAFingerOverThePlaneLayer) {
    LoadSurface("MeshModifierNotRecover", R"("ppRadius": 1)");
    Transform& ball = Place("Ball");
    ball.SetPosition({0, 0.25f, 0});
    ball.Owner().SetActive(false);
    // The sheet spans 9 to 11 along x, so a touch at 11.5 misses it.
    Point({11.5f, 0, 0}, true);
    Point({11.5f, 0, 0}, false);
    EXPECT_FALSE(ball.Owner().ActiveSelf());

    InputFeed::MoveMouse(OnScreen({10, 0, 0}));
    InputFeed::SetMouseButton(kLeftMouseButton, true);
    world.Step(0);  // A touch may begin in a frame without a physics step.
    Step();
    EXPECT_TRUE(ball.Owner().ActiveSelf());
    // The centre is 1.41 from each corner, beyond the radius of 1, so the ball wakes without
    // leaving a dent.
    EXPECT_THAT(Depths(), testing::Each(0));
    Point({10.9f, 0, 0.9f}, true);
    EXPECT_THAT(ball.Position(), IsAt(10.9f, 0.25f, 0.9f, 0.01f));
    EXPECT_GT(std::ranges::max(Depths()), 0.5f);
}

TEST_F(Deformation, AColliderFollowsABendingSkinEveryTenthFrame) {
    LoadSceneFile("gameplay/effects/scenes/dents.scene.json");
    const auto heightAt = [](float x) {
        const auto hit = Physics::Raycast({{x, 5, 4.02f}, -kUp});
        return hit ? hit->point.y : -1;
    };
    Step(9);
    // After nine frames the ray still meets nothing, which heightAt tells as -1. The eleven that
    // follow make twenty, enough for two updates.
    EXPECT_EQ(heightAt(-1), -1);
    Step(11);
    EXPECT_NEAR(heightAt(-0.2f), 1.25f, 0.03f) << "The upper half lies level";

    Mesh baked;
    Place("Tail").SetLocalScale(Vec3(0));
    Get<SkinnedMeshRenderer>("Tail").BakeMesh(baked);
    EXPECT_NEAR(baked.GetBounds().max.x, 1, 1e-3f) << "A pose is in the object's own space";
    EXPECT_NEAR(baked.GetBounds().min.y, 0, 1e-3f);
}

}  // namespace
