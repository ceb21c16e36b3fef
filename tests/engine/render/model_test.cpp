/*
 * Builds meshes, sprites and fragments from short JSON and SVG texts and measures the results. The
 * texts go through the same decoding as files, with a made-up path, and other resources they name
 * are written to disk first. Volume, IsClosed and GroundArea work from the finished triangles
 * alone, so they do not repeat the reckoning of the code that made them. The table of solids
 * serves two tests: one for the shapes themselves and one for cutting them up.
 */
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/render/bitmap.h"
#include "engine/render/debris.h"
#include "engine/render/fracture.h"
#include "engine/render/mesh_cutter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_types.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Below 0 for a solid that is inside out.
float Volume(const Mesh& mesh) {
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) / 6.
    // In a closed mesh the parts outside the solid cancel, so the origin may lie anywhere; for an
    // open one the sum means nothing.
    float sum = 0;
    for (auto at = mesh.Indices().begin(); at != mesh.Indices().end(); at += 3) {
        sum +=
            glm::dot(mesh.Vertices()[at[0]], glm::cross(mesh.Vertices()[at[1]], mesh.Vertices()[at[2]])) / 6;
    }
    return sum;
}

/// Whether every edge is run through as often in one direction as in the other.
bool IsClosed(const Mesh& mesh) {
    // Edges are told apart by positions and not by indices, since corners with several normals
    // occur as several vertices. Positions are compared exactly: a seam that is off by the last
    // bit counts as open.
    std::map<std::array<float, 6>, int> balance;
    for (size_t i = 0; i < mesh.Indices().size(); ++i) {
        // The second index is the next corner of the same triangle: for i = 5 it is 5 - 2 + 0 = 3,
        // which closes the triangle.
        const Vec3 a = mesh.Vertices()[mesh.Indices()[i]],
                   b = mesh.Vertices()[mesh.Indices()[i - i % 3 + (i + 1) % 3]];
        ++balance[{a.x, a.y, a.z, b.x, b.y, b.z}];
        --balance[{b.x, b.y, b.z, a.x, a.y, a.z}];
    }
    return std::ranges::all_of(balance, [](const auto& edge) { return edge.second == 0; });
}

/// As seen from above; what faces down counts against it.
float GroundArea(const Mesh& mesh) {
    float sum = 0;
    for (auto at = mesh.Indices().begin(); at != mesh.Indices().end(); at += 3) {
        const Vec3& first = mesh.Vertices()[at[0]];
        const float area = glm::cross(mesh.Vertices()[at[1]] - first, mesh.Vertices()[at[2]] - first).y / 2;
        // Checked for each triangle, because one that faces down could otherwise be made up for by
        // an overlap elsewhere.
        EXPECT_GE(area, 0);
        sum += area;
    }
    return sum;
}

class Models : public support::WorldTest {
protected:
    Models() { RegisterRenderTypes(); }

    // The ending of the path and the text decide what gets decoded. The result is null if that is
    // not a T.
    template <class T>
    Shared<T> Decode(std::string_view path, std::string_view text) {
        return std::dynamic_pointer_cast<T>(DecodeResource({path, AsBytes(text), resolver}));
    }
    // Takes one shape or several with commas between them. The path matters too, since errors
    // begin with it.
    Shared<Mesh> Build(std::string_view shapes) {
        return Decode<Mesh>("test.model.json", fmt::format(R"({{"version": 1, "shapes": [{}]}})", shapes));
    }
};

struct Solid {
    const char* shapes;
    float volume;
};

// Few sides keep the volumes easy to reckon: a square of radius 1 has area 2, so the cylinder has
// 2 * 2 = 4 and the cone 2 * 3 / 3 = 2. The lathe is 2 * 1 plus 2 * 4, and the notched outline is
// 4 - 1 = 3, given once in each direction. Mirroring on two axes makes four copies of a box of 2.
// In the last entry the overlap of the two boxes counts twice, so nine pairs have 18.
const Solid kSolids[] = {
    {R"({"shape": "box", "size": [1, 2, 3]})", 6},
    {R"({"shape": "box", "size": 2, "bevel": 0.1})", 7.885f},
    {R"({"shape": "box", "taper": 0})", 1 / 3.f},
    {R"({"shape": "wedge", "size": [2, 1, 3], "ridge": 1})", 3},
    {R"({"shape": "cylinder", "radius": 1, "height": 2, "sides": 4})", 4},
    {R"({"shape": "cone", "radius": 1, "height": 3, "sides": 4})", 2},
    {R"({"shape": "sphere", "radius": 1, "detail": 3, "jitter": 0.01})", 4.15f},
    {R"({"shape": "capsule", "radius": 1, "height": 3, "sides": 64, "rings": 16})", 7.31f},
    {R"({"shape": "torus", "radius": 2, "thickness": 1, "sides": 48, "rings": 32})", 9.78f},
    {R"({"shape": "lathe", "points": [[1, 2], [1, 1], [2, 1], [2, 0]], "sides": 4})", 10},
    {R"({"shape": "extrude", "points": [[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]], "height": 2})", 6},
    {R"({"shape": "extrude", "points": [[0, 2], [1, 1], [2, 2], [2, 0], [0, 0]], "upright": true})", 3},
    {R"({"shape": "box", "position": [2, 0, 2], "scale": [1, 2, 1], "mirror": "xz"})", 8},
    {R"({"shapes": [{"shape": "box"}, {"shape": "box", "position": [0.3, 0.4, 0.2]}], "repeat": {"count": 9, "offset": [2, 0, 0]}})",
     18},
};

TEST_F(Models, SolidsAreClosedAndFaceOutwards) {
    for (const Solid& solid : kSolids) {
        SCOPED_TRACE(solid.shapes);
        const Shared<Mesh> mesh = Build(solid.shapes);
        EXPECT_TRUE(IsClosed(*mesh));
        EXPECT_NEAR(Volume(*mesh), solid.volume, solid.volume * 0.01f);
        // Normals worked out anew from the triangles serve as the yardstick. A dot product above
        // 0.99 allows about eight degrees between the two.
        const Shared<Mesh> recalculated = mesh->Clone();
        recalculated->RecalculateNormals();
        for (const uint32_t i : mesh->Indices())
            ASSERT_GT(glm::dot(mesh->Data().normals[i], recalculated->Data().normals[i]), 0.99f);
    }
}

TEST_F(Models, FlatShapesFaceUpAndCoverTheirOutline) {
    // The ring has 2 * (4 - 1) = 6. The ribbon with a corner is 8 long and 2 wide: what the outer
    // side gains at the corner the inner side loses, so it has 16.
    const std::pair<const char*, float> cases[] = {
        {R"({"shape": "disc", "radius": 1, "sides": 4})", 2},
        {R"({"shape": "disc", "radius": 2, "innerRadius": 1, "sides": 4})", 6},
        {R"({"shape": "disc", "points": [[1, 1], [0, 2], [0, 0], [2, 0], [2, 2]]})", 3},
        {R"({"shape": "ribbon", "points": [[0, 0], [0, 4], [4, 4]], "width": 2})", 16},
        {R"({"shape": "ribbon", "points": [[0, 0], [3, 0], [9, 0]], "smooth": 4})", 9},
        {R"({"shape": "grid", "size": [6, 0, 4], "cell": 2})", 24},
    };
    for (const auto& [shape, area] : cases) EXPECT_NEAR(GroundArea(*Build(shape)), area, 0.01f) << shape;
}

TEST_F(Models, ColoursComeFromPalettesGradientsGroupsAndParts) {
    WriteFile("game.palette.json",
              AsBytes(R"({"version": 1, "colors": {"leaf": "#00c800", "bark": "#111111"}})"));
    // The model's own bark wins over the one in the palette and gives (100, 0, 0). The leaf is (0,
    // 200, 0), halved to (0, 100, 0) for the top.
    WriteFile("tree.model.json",
              AsBytes(R"({"version": 1, "palette": "game.palette.json", "colors": {"bark": "#640000"},
        "parts": {"trunk": [{"color": "bark", "shapes": [{"shape": "box", "topColor": "leaf*0.5"}]}]},
        "shapes": [{"shape": "model", "model": "#trunk", "color": "#808080"}]})"));
    const MeshData& trunk = resolver.Find<Mesh>("tree.model.json#trunk")->Data();
    const MeshData& tinted = resolver.Find<Mesh>("tree.model.json")->Data();
    for (size_t i = 0; i < trunk.vertices.size(); ++i) {
        // The box stands on the ground and is one unit high, so its upper corners are at exactly
        // 1. The grey tint multiplies by 128 / 255 and turns 100 into 50.
        const bool top = trunk.vertices[i].y == 1;
        EXPECT_EQ(trunk.colors[i], (top ? Color32{0, 100, 0} : Color32{100, 0, 0}));
        EXPECT_EQ(tinted.colors.at(i), (top ? Color32{0, 50, 0} : Color32{50, 0, 0}));
    }

    const Shared<Mesh> ground =
        Build(R"({"shape": "grid", "size": 40, "patches": [{"color": "#000", "cover": 0.25}]})");
    const std::vector<Color32>& colors = ground->Data().colors;
    // Patches are spread by chance, so their share of the vertices is only roughly the cover asked
    // for.
    EXPECT_NEAR(static_cast<double>(std::ranges::count(colors, Color32{0, 0, 0})) /
                    static_cast<double>(colors.size()),
                0.25, 0.05);
}

TEST_F(Models, AScatterKeepsItsDistancesAndRepeatsForItsSeed) {
    const auto scatter = [&](int seed) {
        // A scale of 0 shrinks each disc to the spot it stands on, so the distinct vertices are
        // just the places chosen.
        const Shared<Mesh> mesh = Build(
            fmt::format(R"({{"shape": "disc", "sides": 3, "scale": 0, "scatter": {{"count": 30, "seed": {},
            "area": [0, 0, 20, 20], "spacing": 1.5, "avoid": [{{"points": [[10, 0], [10, 20]], "radius": 2}},
            {{"points": [[0, 0], [8, 0], [0, 8]], "filled": true}}, {{"area": [15, 0, 5, 20]}}]}}}})",
                        seed));
        std::set<std::pair<float, float>> spots;
        for (const Vec3& vertex : mesh->Vertices()) spots.emplace(vertex.x, vertex.z);
        return spots;
    };
    const auto spots = scatter(1);
    EXPECT_EQ(spots.size(), 30u);
    for (const auto& [x, z] : spots) {
        // One condition for each area to avoid: the strip of 2 around the line x = 10, the
        // triangle below x + z = 8 and the rectangle from x = 15.
        EXPECT_TRUE(std::abs(x - 10) >= 2 && x + z >= 8 && x >= 0 && x < 15) << x << " " << z;
        int near = 0;
        for (const auto& other : spots) near += std::hypot(other.first - x, other.second - z) < 1.5f;
        // The count includes the spot itself, at distance 0, so 1 means that no other is too
        // close.
        EXPECT_EQ(near, 1);
    }
    EXPECT_EQ(scatter(1), spots);
    EXPECT_NE(scatter(2), spots);
}

TEST_F(Models, BadModelsAreRefusedWithTheirPlace) {
    WriteFile("loop.model.json",
              AsBytes(R"({"version": 1, "shapes": [{"shape": "model", "model": "loop.model.json"}]})"));
    // The first text opens two shapes, so the error has to name the second, and within it the
    // first of the group. The huge grid and the 1000 by 100 copies must be refused by their count,
    // before anything of that size is built.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shape": "box"}, {"shapes": [{"shape": "box", "color": "mauve"}]})",
         "test.model.json: shapes[1].shapes[0]: there is no colour"},
        {R"({"shape": "blob"})", "shapes[0].shape"},
        {R"({"shape": "box", "colour": "#fff"})", "no such field"},
        {R"({"shape": "cone", "sides": 2})", "sides"},
        {R"({"shape": "lathe"})", "points"},
        {R"({"shape": "grid", "size": 1e6})", "cells"},
        {R"({"shape": "box", "mirror": "w"})", "mirror"},
        {R"({"shape": "model", "model": "#later"})", "#later"},
        {R"({"shape": "model", "model": "loop.model.json"})", "itself"},
        {R"({"shape": "box", "repeat": {"count": 1000}, "scatter": {"count": 100}})", "too many"},
    };
    for (const auto& bad : cases)
        EXPECT_THAT([&] { Build(bad.first); }, ThrowsMessage<ContentError>(HasSubstr(bad.second)));
    // The only vertex has index 0, so the index 1 points at nothing.
    EXPECT_THROW(Mesh({{Vec3()}, {0, 0, 1}}), ArgumentError);
}

TEST_F(Models, PicturesAreReadOrRefused) {
    Bitmap picture(4, 2);
    picture.At(3, 1) = {10, 20, 30, 40};
    const Bytes png = picture.ToPng();
    WriteFile("sheet.png", png);
    // The sprite keeps the whole sheet and only marks its part, so pixels are still addressed as
    // in the sheet. Two of four columns from the second on make the range 0.5 to 1.
    const auto cut = Decode<Sprite>(
        "a.sprite.json", R"({"version": 1, "texture": "sheet.png#texture", "rect": [2, 0, 2, 2]})");
    EXPECT_EQ(cut->texture->Pixel(3, 1), picture.At(3, 1));
    EXPECT_EQ(cut->OuterUv(), (Rect{0.5f, 0, 0.5f, 1}));

    EXPECT_THROW(Decode<Sprite>("a.png", AsText(png).substr(0, png.size() / 2)), ContentError);
    // The last of these is well formed, but borders of 5 on both sides do not fit into a width of
    // 8.
    for (const char* svg :
         {"", R"(<svg width="8" height="8"><rect )", R"(<svg width="1e9" height="8"></svg>)",
          R"(<svg width="8" height="8" data-border="5"></svg>)"}) {
        EXPECT_THROW(Decode<Sprite>("a.svg", svg), ContentError) << svg;
    }
}

TEST_F(Models, ABakedDrawingGivesTheSameSpriteAndADamagedOneIsRefused) {
    const std::string svg = R"(<svg width="9" height="6" data-border="1" data-scale="2">
        <circle cx="4" cy="2" r="3" fill="#f80"/></svg>)";
    // Has no folder to look in, so baking must manage with the drawing alone.
    FolderResolver nothing;
    const std::string baked(AsText(Sprite::BakeSvg({"a.svg", AsBytes(svg), nothing})));
    // The baked data goes under the same path as the drawing, so it must be recognised by what it
    // holds and not by its ending.
    const auto sprite = Decode<Sprite>("a.svg", baked);
    // Borders count in pixels of the finished picture: 1 at a scale of 2.
    EXPECT_EQ(sprite->border, Vec4(2));

    const Bitmap drawn = Bitmap::FromSvg(AsBytes(svg), 2);
    const auto expectDrawn = [&] {
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) ASSERT_EQ(sprite->texture->Pixel(x, y), drawn.At(x, y));
        }
    };
    expectDrawn();
    // A change to one pixel keeps the others.
    const Color32 corner = drawn.At(0, 0);
    // Writes back the colour that is there already, so the whole picture can be compared again.
    sprite->texture->SetPixels(0, 0, 1, 1, Bytes{corner.r, corner.g, corner.b, corner.a});
    expectDrawn();

    // Too short and too long are both refused, so the data has to end exactly where its contents
    // do.
    for (const std::string& damaged : {baked.substr(0, baked.size() - 8), baked + "x", baked + "long run"})
        EXPECT_THROW(Decode<Sprite>("a.svg", damaged), ContentError);
}

TEST_F(Models, FragmentsAreClosedAndAddUpToTheWhole) {
    for (const Solid& solid : kSolids) {
        SCOPED_TRACE(solid.shapes);
        const Shared<Mesh> mesh = Build(solid.shapes);
        const std::vector<Fragment> fragments = CutIntoFragments(mesh->Data(), 20);
        EXPECT_EQ(fragments.size(), 20u);
        float volume = 0;
        for (const Fragment& fragment : fragments) {
            // Each cut leaves a hole that must be covered on both sides. Otherwise the piece would
            // be open and its volume worthless.
            EXPECT_TRUE(IsClosed(*fragment.mesh));
            EXPECT_GT(Volume(*fragment.mesh), 0);
            volume += Volume(*fragment.mesh);
        }
        // Measured against the mesh, since the volumes in the table are only good to one part in a
        // hundred.
        EXPECT_NEAR(volume, Volume(*mesh), 0.01f);
    }
    // A triangle without area cannot be cut and comes back as one piece, however many are asked
    // for. No triangles give no pieces.
    EXPECT_EQ(CutIntoFragments({{Vec3()}, {0, 0, 0}}, 5).size(), 1u);
    EXPECT_TRUE(CutIntoFragments({}, 5).empty());
}

TEST_F(Models, ABurstOutlivesItsSourceAndClearsAway) {
    SceneObject& tree = SceneObject::Create("Tree");
    // Nothing to break yet, so there is no holder.
    EXPECT_FALSE(Fracture::Instance().Burst(tree));
    // The mesh is on a child, as the burst has to gather what lies below the object it is given.
    SceneObject::Create("Model", &tree.GetTransform()).AddComponent<MeshFilter>().mesh =
        Build(kSolids[0].shapes);
    const Ref<SceneObject> holder = Fracture::Instance().Burst(tree);
    const std::vector<Debris::Piece>& pieces = holder->GetComponent<Debris>()->pieces;
    ASSERT_EQ(pieces.size(), 20u);
    // The second burst gets the very same fragment meshes as the first.
    EXPECT_EQ(Fracture::Instance().Burst(tree)->GetComponent<Debris>()->pieces[0].mesh, pieces[0].mesh)
        << "cut once";
    // A weak pointer, so that the test does not itself keep alive what should go away.
    const std::weak_ptr<Mesh> fragment = pieces[0].mesh;
    const Vec3 start = pieces[0].position;
    // The pieces must carry all they need, for their source is gone from here on.
    DestroyNow(Ref(tree));

    StepSeconds(1);
    EXPECT_GT(glm::distance(pieces[0].position, start), 0.5f);
    for (const Debris::Piece& piece : pieces) EXPECT_GT(piece.position.y, 0);
    // Two seconds in all. The holder is gone by now, and the list of pieces with it, so that
    // reference must not be used below. The fragment must be freed too, although it was kept for
    // reuse.
    StepSeconds(1);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(fragment.expired());
}

}  // namespace
}  // namespace engine
