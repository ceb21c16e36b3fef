/*
 * Checks the movement of a target along waypoints, and the tube mesh that is built along the same
 * path. Load wraps the waypoints in a scene's JSON and records the index of each waypoint change
 * in `entered`; Wrap adds the mesh components to such a path, and Build updates the mesh without
 * stepping a frame. Positions of the rider are in the world and carry the path's offset of 100 in
 * x, while vertices are relative to the path.
 */
#include <fmt/core.h>

#include "engine/motion/tween.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/component_test.h"
#include "support/allocation_count.h"
#include "widgets/path/ry_path_wrapper.h"
#include "widgets/register_types.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Paths : public ComponentTest {
protected:
    // A duration belongs to the segment that leaves its waypoint. The open path takes 2 + 3 = 5
    // seconds and does not use the 9, which is spent on the way back to the start when the path is
    // closed, 14 seconds in all.
    static constexpr std::string_view kThree = R"({"duration": 2}, {"position": [0, 0, 3], "duration": 3},
                                                  {"position": [3, 0, 3], "duration": 9, "rotation": [0, 90, 0]})";

    // The type must be registered before a scene names "RyPathMagic".
    Paths() { RegisterWidgetTypes(); }

    /// The path's object stands at (100, 0, 0).
    RyPathMagic& Load(std::string_view waypoints, std::string_view fields = "") {
        // `fields` is put straight in front of "target", so it has to end with a comma unless it
        // is empty.
        LoadScene(fmt::format(R"([{{"name": "Rider"}}, {{"name": "Star", "position": [110, 0, 3]}},
            {{"name": "Path", "position": [100, 0, 0], "components": {{"RyPathMagic": {{{} "target": "Rider", "waypoints": [{}]}}}}}}])",
                              fields, waypoints));
        RyPathMagic& path = Get<RyPathMagic>("Path");
        path.waypointChanged.AddListener([this](int index) { entered.push_back(index); });
        return path;
    }

    RyPathWrapper& Wrap(std::string_view waypoints = R"({}, {"position": [0, 0, 3]})") {
        SceneObject& object = Load(waypoints).Owner();
        object.AddComponent<MeshFilter>();
        return object.AddComponent<RyPathWrapper>();
    }

    static const MeshData& Build(RyPathWrapper& wrapper) {
        wrapper.ManualUpdate();
        return wrapper.NewMesh()->Data();
    }

    std::vector<int> entered;
};

TEST_F(Paths, AnOpenPathSpendsEachSegmentsDurationAndEndsOnItsLastWaypoint) {
    RyPathMagic& path = Load(kThree);
    // The -1 marks the waypoint's own event among the path's. The expected order 1, -1, 2 shows
    // that the path's event comes first.
    path.waypoints[1].reached.AddListener([this] { entered.push_back(-1); });
    // A step without time lets the path start, so that the 30 frames after it make one full
    // second: half of the first segment, at z 1.5.
    world.Step(0);
    Step(30);
    EXPECT_THAT(Place("Rider").Position(), IsAt(100, 0, 1.5f));
    path.Pause();
    Step(30);
    path.Resume();
    // The 30 paused frames do not count: 30 + 119 leaves the path one frame short of its 150, and
    // the next step ends it.
    Step(119);
    EXPECT_TRUE(path.isPlaying);
    Step();
    EXPECT_FALSE(path.isPlaying);
    EXPECT_THAT(Place("Rider").Position(), IsAt(103, 0, 3));
    EXPECT_THAT(Place("Rider").Forward(), IsAt(1, 0, 0));
    EXPECT_THAT(entered, ElementsAre(1, -1, 2));
    path.Stop();
    EXPECT_THAT(Place("Rider").Position(), IsAt(100, 0, 0));
}

TEST_F(Paths, AClosedPathRepeatsUntilItIsDestroyed) {
    RyPathMagic& path = Load(kThree, R"("loop": true,)");
    Step(7);
    path.Play();
    // Play starts over, so the 7 frames before it do not count. Two rounds of 14 seconds and the 2
    // of the first segment lead to waypoint 1.
    Step(30 * (14 + 14 + 2));
    EXPECT_THAT(Place("Rider").Position(), IsAt(100, 0, 3, 0.01f));
    Step();
    EXPECT_THAT(entered, ElementsAre(1, 2, 0, 1, 2, 0, 1));
    Destroy(path);
    Step(2);
    // A tween that outlived its path would go on moving the rider.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Paths, WithoutASegmentTheTargetJustSitsThere) {
    Load("");
    Step(2);
    EXPECT_THAT(Place("Rider").Position(), IsAt(100, 0, 0));
    // One waypoint makes no segment even on a closed path. The rider takes its place and rotation,
    // and neither Resume nor DoUpdate may move it.
    RyPathMagic& path = Load(R"({"position": [1, 2, 3], "rotation": [0, 90, 0]})", R"("loop": true,)");
    Step(2);
    path.Resume();
    path.DoUpdate();
    EXPECT_THAT(Place("Rider").Position(), IsAt(101, 2, 3));
    EXPECT_THAT(Place("Rider").Forward(), IsAt(1, 0, 0));
}

TEST_F(Paths, RotationsFaceWhatTheyAreToldTo) {
    RyPathMagic& path = Load(R"({}, {"position": [0, 0, 3], "lookAt": "Star"}, {"position": [0, 0, 6]})");
    // 0.5 is the middle one of three waypoints, at (100, 0, 3) in the world, and Star at (110, 0,
    // 3) lies straight along x. At 0.25 the turn is still under way.
    EXPECT_THAT(path.computeRotationAtPos(0.5f) * kForward, IsAt(1, 0, 0));
    EXPECT_THAT(ToEuler(path.computeRotationAtPos(0.25f)).y,
                testing::AllOf(testing::Gt(10), testing::Lt(80)));
    path.globalLookAt = Place("Star");
    // The path ends at (100, 0, 6), from where Star lies at (10, 0, -3).
    EXPECT_THAT(path.computeRotationAtPos(1) * kForward, IsNear(Normalized(Vec3(10, 0, -3)), 1e-3f));
}

TEST_F(Paths, TheManualStepGoesEitherWayRoundAClosedPath) {
    RyPathMagic& path = Load(kThree, R"("loop": true, "autoStart": false, "velocityBias": -3,)");
    Step();
    path.DoUpdate();
    EXPECT_EQ(path.currentPos, 0);
    path.Resume();
    path.DoUpdate();
    // One frame at -3 is -3 / 30 = -0.1, which wraps round to 0.9. That lies in the closing
    // segment, which begins at waypoint 2.
    EXPECT_NEAR(path.currentPos, 0.9f, 1e-5f);
    EXPECT_THAT(entered, ElementsAre(2));
}

TEST_F(Paths, AMeshShowsAFrameAfterItIsBuiltAndIsRebuiltOnlyAfterAChange) {
    RyPathWrapper& wrapper = Wrap();
    // A reference to the filter's own field, so it follows each mesh that is swapped in.
    const Shared<Mesh>& shown = Get<MeshFilter>("Path").mesh;
    Step();
    EXPECT_FALSE(shown);
    Step();
    const Shared<Mesh> first = shown;
    EXPECT_EQ(first->Name(), "Path_SplineMesh");
    // The path is sampled at 0, 0.01 and so on to 0.99, which makes 99 pieces with two vertices
    // each, 198 in a column. Four sides have two columns each, and the two caps add 4 vertices
    // each.
    EXPECT_EQ(first->Vertices().size(), 2 * 4 * 198 + 8u);
    // Four sides of 99 pieces with two triangles each, and two triangles for each cap.
    EXPECT_EQ(first->Indices().size(), 3 * (4 * 99 * 2 + 4u));
    EXPECT_THAT(first->GetBounds().max, IsAt(1, 2, 2.97f));
    const auto allocations = support::AllocationCount();
    Step(5);
    // Unchanged frames must not allocate at all, let alone build a mesh.
    EXPECT_EQ(support::AllocationCount(), allocations);

    wrapper.centerPivot = false;
    Step(2);
    EXPECT_THAT(shown->GetBounds().min, IsAt(-1, 0, 0));
    wrapper.pathMagic->waypoints[0].position.z = -0.5f;
    Step(2);
    EXPECT_THAT(shown->GetBounds().min, IsAt(-1, 0, -0.5f));
}

TEST_F(Paths, FacesAndNormalsPointOutwardsUnlessFlipped) {
    RyPathWrapper& wrapper = Wrap();
    // The bits of `variant` choose the options: 5 is a flipped rectangle without smoothing.
    for (int variant = 0; variant < 8; ++variant) {
        wrapper.isRectangle = variant & 1;
        wrapper.smooth = variant & 2;
        wrapper.flip = variant & 4;
        // Too few on purpose. The build raises it to 4 for a rectangle and 3 otherwise, and writes
        // it back.
        wrapper.sides = 2;
        const MeshData& mesh = Build(wrapper);
        EXPECT_EQ(wrapper.sides, wrapper.isRectangle ? 4 : 3);
        const size_t caps = mesh.vertices.size() - 2 * static_cast<size_t>(wrapper.sides);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            // Measured from the middle of the path. The caps are the last vertices, and their
            // normals point outwards even when flipped.
            const bool outwards = glm::dot(mesh.normals[i], mesh.vertices[i] - Vec3(0, 0, 1.5f)) > 0;
            ASSERT_EQ(outwards, i >= caps || !wrapper.flip) << "variant " << variant << ", vertex " << i;
        }
    }
}

TEST_F(Paths, TheProfileAndTheTwistShapeEachRing) {
    RyPathWrapper& wrapper = Wrap();
    constexpr size_t kMiddleRing = 99;
    wrapper.isRectangle = false;
    wrapper.twist = 360;
    wrapper.radiusAdCurve = Curve::Linear(0, 0, 1, 1);
    wrapper.curveMultiply = 2;
    // Vertex 99 ends the 50th piece, at sample 0.5. The curve gives 0.5 there, doubled to 1 and
    // added to the radius of 1, and half of the 360 degrees turns it from x to -x.
    EXPECT_THAT(Build(wrapper).vertices[kMiddleRing], IsAt(-2, 0, 1.5f));
    wrapper.twist = 0;
    wrapper.onlyDisplaceTopVertex = true;
    EXPECT_THAT(Build(wrapper).vertices[kMiddleRing], IsAt(1, 0, 1.5f));
    // One column further, at the top, which alone is displaced now.
    EXPECT_THAT(Build(wrapper).vertices[198 + kMiddleRing], IsAt(0, 2, 1.5f));
}

TEST_F(Paths, TextureCoordinatesRunByIndexByLengthOrBySegment) {
    RyPathWrapper& wrapper = Wrap();
    wrapper.UVTile = {4, 10};
    wrapper.UVOffset = {0.5f, 1};
    // Each entry is the method, then u and v of the last vertex in the second column. With a tile
    // of 10 and an offset of 1, v is 1 + 10 by index, 1 + 10 * 2.97 by length, and 1 + 10 * 0.03
    // by segment.
    for (const Vec3& methodAndUv : {Vec3(0, 1.5f, 11), Vec3(1, 1.5f, 30.7f), Vec3(2, 3, 1.3f)}) {
        wrapper.UVmethod = static_cast<int>(methodAndUv.x);
        EXPECT_THAT(Vec3(methodAndUv.x, Build(wrapper).uvs[2 * 198 - 1]), IsNear(methodAndUv, 1e-3f));
    }
}

TEST_F(Paths, CornerCorrectionPullsInTheSpikeOfAHairpin) {
    RyPathWrapper& wrapper =
        Wrap(R"({"outTangent": 0}, {"position": [0, 0, 5], "inTangent": 0, "outTangent": 0},
                                     {"position": [1, 0, 0], "inTangent": 0})");
    // Vertex 99 sits at sample 0.5, the tip of the hairpin, where the path turns back on itself.
    const auto spike = [&] { return glm::distance(Build(wrapper).vertices[99], Vec3(0, 0, 5)); };
    EXPECT_GT(spike(), 5);
    wrapper.cornerCorrection = true;
    EXPECT_LT(spike(), 0.1f);
}

TEST_F(Paths, CoincidingSamplesAndSharpTurnsLeaveEveryNumberFinite) {
    constexpr const char* kStill = R"({"inTangent": 0, "outTangent": 0})";
    const std::string there = R"({"position": [0, 5, 0], "inTangent": 0, "outTangent": 0})";
    // No waypoint, a single one, two in the same place, and a path that doubles back with pauses
    // of no length. Directions of zero length could turn into NaN, which would spread through the
    // sum checked below.
    for (const std::string& waypoints : {std::string(), std::string(kStill), std::string("{}, {}"),
                                         fmt::format("{0}, {0}, {1}, {1}, {0}, {0}", kStill, there)}) {
        RyPathWrapper& wrapper = Wrap(waypoints);
        wrapper.UVmethod = PathMeshStyle::kUvBySegment;
        wrapper.cornerCorrection = true;
        const MeshData& mesh = Build(wrapper);
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            ASSERT_TRUE(std::isfinite(SqrLength(mesh.vertices[i] + mesh.normals[i]) + SqrLength(mesh.uvs[i])))
                << waypoints;
    }
}

TEST_F(Paths, ASceneFileSetsThemUp) {
    LoadSceneFile("widgets/in_world/scenes/paths.scene.json");
    Step(30);
    EXPECT_THAT(Place("Rider").Position(), IsAt(0, 1, 11));
    EXPECT_EQ(Get<MeshFilter>("Tube").mesh->Vertices().size(), 2 * 12 * 199u);
    EXPECT_TRUE(Get<MeshRenderer>("Tube").material);
}

}  // namespace
