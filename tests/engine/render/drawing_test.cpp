/*
 * Draws small scenes into a 100 by 100 offscreen window and checks single pixels, draw calls and
 * live card objects. A test places components or overlay squares through the helpers below, then
 * At or Capture draws a frame and reads it back, so a change to the scene shows only in a later
 * capture. LastStats tells about the latest drawing, which is why the checks on it follow a
 * capture or a step directly. Pixel rows count from the bottom, like the y axis of the world.
 */
#include <optional>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/render/battlefield.h"
#include "engine/render/camera.h"
#include "engine/render/fracture.h"
#include "engine/render/lighting.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_effect.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
const WindowOptions kSmallWindow{.width = 100, .height = 100, .offscreen = true};

// Compares channel by channel, alpha included. The tolerance of 0.02 is about five steps of 255,
// so rounding passes: a half stored as 128 reads back as 0.502.
MATCHER_P(Shows, color, "") {
    const Color seen = arg.ToColor(), off = seen - color;
    *result_listener << "which is " << seen.r << " " << seen.g << " " << seen.b << " " << seen.a;
    return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b), std::abs(off.a)}) < 0.02f;
}

/// Squares on the overlay.
class Squares : public DrawSource {
public:
    // One unit square serves for items of all sizes, since Add stretches it through toWorld. The
    // object registers itself here and takes itself off in the destructor, so it must not outlive
    // the render system.
    Squares() {
        for (const Vec3& corner : {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0)})
            m_unit.vertices.push_back({corner, corner});
        m_unit.AddQuad(0, 1, 2, 3);
        RenderSystem::Instance().AddSource(*this);
    }
    ~Squares() override { RenderSystem::Instance().RemoveSource(*this); }

    // Area is in pixels of the window: for {0, 0, 100, 40} the corner (1, 1) lands on (100, 40).
    // The returned reference points into a vector that the next Add may move, so clip or stencil
    // are set in the same statement. The texture comes as a plain pointer, and the caller keeps it
    // alive while the item is drawn.
    DrawState& Add(const Rect& area, const Color& color, const Texture* texture = nullptr) {
        m_items.push_back({.state = {Material::DefaultUi().get(), texture},
                           .vertices = m_unit.vertices,
                           .indices = m_unit.indices,
                           .toWorld = Compose(Vec3(area.Min(), 0), {}, Vec3(area.Size(), 1)),
                           .tint = color});
        return m_items.back().state;
    }

private:
    // Nothing goes to cameras, so the squares do not depend on where a camera looks.
    void SubmitToCamera(const Camera&, DrawList&) override {}
    // Hands over the items in the order they were added, on which the masks and overlaps in the
    // tests rest.
    void SubmitToOverlay(DrawList& list) override {
        for (const DrawItem& item : m_items) list.Add(item);
    }

    Triangles m_unit;
    std::vector<DrawItem> m_items;
};

/// A camera that looks along +Z at the square from (0, 0) to (10, 10), ten pixels to the unit, on black.
class Drawing : public support::WorldTest {
protected:
    // The members are set up before this body runs, so the window is already open when the shader
    // is looked up. With the unlit shader a mesh shows its tint as it is, whatever lights the
    // scene has.
    Drawing() {
        RegisterRenderTypes();
        flat->shader = Shader::Find("Unlit");
    }

    // The orthographic size stays at its default, and the pixel positions in the tests rely on it
    // spanning ten units. A second call adds a further camera beside the fixture's own.
    static Camera& AddCamera() {
        auto& added = Add<Camera>({5, 5, -20});
        added.orthographic = true;
        added.backgroundColor = kBlack;
        return added;
    }

    // Each call makes a new object, so two components added this way never share a transform. The
    // scene owns the object; the reference holds until it is destroyed.
    template <class T>
    static T& Add(const Vec3& position, const Vec3& scale = Vec3(1)) {
        SceneObject& object = SceneObject::Create("Thing");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<T>();
    }

    // The filter goes on the renderer's own object. The material stays at its default, which takes
    // light, so tests that want plain colours use AddFlat.
    MeshRenderer& AddMesh(std::string_view path, const Vec3& position, const Vec3& scale = Vec3(1)) {
        auto& renderer = Add<MeshRenderer>(position, scale);
        renderer.Owner().AddComponent<MeshFilter>().mesh = resolver.Find<Mesh>(path);
        return renderer;
    }

    // At the default scale a quad at (2, 8) covers 1 to 3 by 7 to 9 units, which is pixels 10 to
    // 30 by 70 to 90. All these meshes share one material and differ by tint, so a change to flat
    // itself reaches each of them.
    MeshRenderer& AddFlat(const Color& color, const Vec3& position, const Vec3& scale = Vec3(2)) {
        MeshRenderer& renderer = AddMesh("builtin:quad", position, scale);
        renderer.material = flat;
        renderer.tint = color;
        return renderer;
    }

    /// The camera looks down, and level ground gets as much light from a sun in the west as from all around.
    DirectionalLight& LookDownInSunlight() {
        // Turned this way, world x still runs to the right and world z runs up the picture: the
        // ground at (6, 0, 7) shows at pixel (60, 70).
        camera.GetTransform().SetPositionAndRotation({5, 20, 5}, FromEuler({90, 0, 0}));
        auto& air = Add<Atmosphere>({});
        // With sky and ground alike, the light from all around does not depend on which way a
        // surface faces.
        air.skyColor = air.groundColor = {0.4f, 0.4f, 0.4f, 1};
        auto& sun = Add<DirectionalLight>({});
        sun.color = kWhite;
        sun.GetTransform().SetForward({1, -1, 0});
        // The light falls at 45 degrees, so level ground receives the intensity times 1 / sqrt(2).
        // The root cancels that and leaves 0.4, which with the 0.4 of the air makes 0.8.
        sun.intensity = 0.4f * std::sqrt(2.f);
        return sun;
    }

    // Draws a whole frame for one pixel. Tests that read many pixels of the same picture capture
    // once and keep the bitmap.
    Color32 At(int x, int y) { return drawing.Capture().At(x, y); }

    // Stands first, so that it opens before the members below are made and closes after they are
    // gone. It is optional because one test closes it and opens another.
    std::optional<Window> window{kSmallWindow};
    RenderSystem& drawing = RenderSystem::Instance();
    Camera& camera = AddCamera();
    Shared<Material> flat = std::make_shared<Material>();
};

TEST_F(Drawing, NearerFrontFacesShowWhereTheCameraSaysTheyAre) {
    // Red covers pixels 10 to 30 across and green 20 to 40. At 25 both lie on top of each other
    // and red, one unit nearer, must win; at 35 there is only green.
    AddFlat(kRed, {2, 8, 0});
    AddFlat(kGreen, {3, 8, 1});
    AddFlat(kBlue, {8, 2, 0}).GetTransform().SetEulerAngles({0, 180, 0});
    // A negative scale turns the winding of the triangles round. The quad still faces the camera,
    // so culling has to allow for the mirroring or it would vanish like the one seen from behind.
    AddFlat(kBlue, {2, 2, 0}, {-2, 2, 2});
    EXPECT_THAT(At(25, 80), Shows(kRed));
    EXPECT_THAT(At(35, 80), Shows(kGreen));
    EXPECT_THAT(At(80, 20), Shows(kBlack)) << "seen from behind";
    EXPECT_THAT(At(20, 20), Shows(kBlue)) << "mirrored";

    camera.orthographic = false;
    // In perspective ten pixels to the unit no longer holds, so the camera itself says where the
    // point lies.
    const glm::ivec3 point = camera.WorldToScreenPoint({2, 8, 0});
    EXPECT_THAT(At(point.x, point.y), Shows(kRed));
}

TEST_F(Drawing, InstancesLookLikeSingleCopies) {
    LookDownInSunlight().shadows = Shadows::None;
    // Uneven and mirrored scales are where normals go wrong most easily, so both occur in each
    // pair.
    const auto addPair = [&](float z) {
        AddMesh("builtin:sphere", {3, 0, z}, {4, 1, 2}).tint = kRed;
        AddMesh("builtin:sphere", {7, 0, z}, {-4, 2, 2}).tint = kGreen;
    };
    addPair(5);
    const Bitmap single = drawing.Capture();
    EXPECT_EQ(drawing.LastStats().drawCalls, 1);
    // The further 40 pairs all lie at z = 1, away from the compared row 50, which is z = 5. That
    // row therefore shows the same pair drawn in two ways: two spheres in one call, then 82
    // spheres in two.
    for (int i = 0; i < 40; ++i) addPair(1);
    const Bitmap instanced = drawing.Capture();
    EXPECT_EQ(drawing.LastStats().drawCalls, 2);
    for (const int x : {15, 30, 45, 55, 70, 85})
        EXPECT_THAT(instanced.At(x, 50), Shows(single.At(x, 50).ToColor())) << x;
    // Pixel 55 is on the western side of the mirrored sphere. If its normals were mirrored
    // wrongly, the bright side would be the eastern one.
    EXPECT_GT(single.At(55, 50).g, single.At(85, 50).g + 20) << "the side towards the sun is brighter";
}

TEST_F(Drawing, ShadowsFallAwayFromTheSunAlsoFromOutOfView) {
    // Lit ground has 0.4 from the air and 0.4 from the sun; in shade only the air is left.
    constexpr Color kLit{0.8f, 0.8f, 0.8f, 1}, kShade{0.4f, 0.4f, 0.4f, 1};
    DirectionalLight& sun = LookDownInSunlight();
    MeshRenderer& ground = AddMesh("builtin:plane", {5, 0, 5}, Vec3(40));
    // The light moves one unit east for each unit down. From (3, 3, 7) the shadow lands at x = 3 +
    // 3 = 6, pixel (60, 70). The next cube, at x = -5 and outside the picture, is ten units up and
    // shades x = 5, pixel (50, 20).
    MeshRenderer& block = AddMesh("builtin:cube", {3, 3, 7});
    AddMesh("builtin:cube", {-5, 10, 2});
    for (const Shadows kind : {Shadows::Hard, Shadows::Soft}) {
        sun.shadows = kind;
        EXPECT_THAT(At(60, 70), Shows(kShade));
        EXPECT_THAT(At(50, 20), Shows(kShade));
        EXPECT_THAT(At(30, 70), Shows(kLit)) << "the block does not shade itself";
        EXPECT_THAT(At(60, 45), Shows(kLit));
    }
    // Only the block stops casting, so the shadow of the other cube remains until the ground no
    // longer takes any.
    block.castShadows = false;
    EXPECT_THAT(At(60, 70), Shows(kLit));
    ground.receiveShadows = false;
    EXPECT_THAT(At(50, 20), Shows(kLit));
}

TEST_F(Drawing, ShadowEdgesStayPutWhileTheCameraPans) {
    // A coarse shadow map makes its texels large, so that a grid which slides along with the
    // camera would shift the edges visibly.
    LookDownInSunlight().shadowResolution = 128;
    AddMesh("builtin:plane", {5, 0, 5}, Vec3(40));
    AddMesh("builtin:sphere", {2, 3, 5}, Vec3(2));
    const Bitmap before = drawing.Capture();
    // A move of 0.3 and 0.1 units is three pixels across and one up. What was at (x, 56) must now
    // be at (x - 3, 55), whole pixels that can be compared directly. The shadow's middle is at x =
    // 2 + 3 = 5, pixel 50, and the compared run extends to both sides of it.
    camera.GetTransform().SetPosition({5.3f, 20, 5.1f});
    const Bitmap after = drawing.Capture();
    for (int x = 33; x < 75; ++x) EXPECT_THAT(after.At(x - 3, 55), Shows(before.At(x, 56).ToColor())) << x;
}

TEST_F(Drawing, FogGrowsWithDistance) {
    auto& air = Add<Atmosphere>({});
    air.fogColor = kBlue;
    air.fogStart = 20;
    air.fogEnd = 40;
    // From the camera at z = -20 the quad is 30 units away, halfway between start and end of the
    // fog. Being black it adds nothing of its own, so half the blue is left.
    AddMesh("builtin:quad", {5, 5, 10}).tint = kBlack;
    EXPECT_THAT(At(50, 50), Shows(Color{0, 0, 0.5f, 1}));
}

TEST_F(Drawing, AntiAliasingSmoothsEdgesWhileTheFrameRateHolds) {
    // The right edge lies at 6.05 units, in the middle of pixel 60. Smoothed, that pixel is about
    // half white; unsmoothed, it is all or nothing.
    AddFlat(kWhite, {5.05f, 5, 0});
    Application::SetTargetFrameRate(30);
    // Single and double frames in turn average one and a half, which the target rate still allows.
    // The unbroken run of double frames below is what ends the smoothing.
    for (int i = 0; i < 100; ++i) world.Step(i % 2 ? kFrame : 2 * kFrame);
    EXPECT_NEAR(At(60, 50).r, 128, 40);
    for (int i = 0; i < 50; ++i) world.Step(2 * kFrame);
    EXPECT_THAT(At(60, 50).r, testing::AnyOf(0, 255));
}

TEST_F(Drawing, CamerasHeedDepthViewportAndLayers) {
    AddFlat(kRed, {5, 5, 0}, Vec3(10));
    // Lies behind the red quad, so the first camera never shows it.
    AddFlat(kGreen, {5, 8, 5}, Vec3(4)).Owner().SetLayer(8);
    Camera& inset = AddCamera();
    // The lower right quarter, pixels 50 to 100 by 0 to 50, shows ten units at five pixels each.
    // The green quad, 3 to 7 by 6 to 10 units, comes out at 65 to 85 by 30 to 50.
    inset.viewport = {0.5f, 0, 0.5f, 0.5f};
    inset.cullingMask = LayerMask::Of(8);
    inset.backgroundColor = kBlue;
    EXPECT_THAT(At(75, 40), Shows(kGreen));
    EXPECT_THAT(At(75, 10), Shows(kBlue));
    EXPECT_THAT(At(25, 10), Shows(kRed));
    // The colours of the first camera stay, but its depths go. Otherwise the nearer red would hide
    // the green here.
    inset.clear = CameraClear::Depth;
    EXPECT_THAT(At(75, 40), Shows(kGreen));
    EXPECT_THAT(At(75, 10), Shows(kRed));
    // The inset is now drawn first, and the full-size camera paints over it.
    inset.depth = -1;
    EXPECT_THAT(At(75, 40), Shows(kRed));
}

TEST_F(Drawing, ATargetTextureIsDrawnBeforeWhatShowsIt) {
    AddFlat(kGreen, {5, 8, 0}, Vec3(4)).Owner().SetLayer(8);
    camera.cullingMask = LayerMask::Of(kDefaultLayer);
    Camera& stage = AddCamera();
    // By depth alone this camera would come after the one that shows its texture. The texture has
    // to go first all the same, or the window would show it empty.
    stage.depth = 1;
    stage.cullingMask = LayerMask::Of(8);
    stage.backgroundColor = kClear;
    // The green quad keeps the old material. Without the copy it would be textured with the very
    // picture it is drawn into.
    flat = std::make_shared<Material>(*flat);
    flat->texture = stage.targetTexture = std::make_shared<RenderTexture>(20, 20);
    AddFlat(kWhite, {5, 5, 0}, Vec3(10));
    EXPECT_THAT(At(50, 80), Shows(kGreen));
    EXPECT_THAT(stage.targetTexture->ReadPixels().At(10, 4), Shows(kClear));
}

TEST_F(Drawing, BlendedThingsGoBySortingOrderThenFromFarToNear) {
    const auto addSprite = [&](const Color& color, float z) -> SpriteRenderer& {
        auto& renderer = Add<SpriteRenderer>({5, 5, z});
        renderer.sprite = resolver.Find<Sprite>("builtin:white");
        renderer.SetSize({4, 4});
        renderer.tint = color;
        return renderer;
    };
    // Red is added first but lies nearer, so it has to be blended last: half red over green gives
    // (0.5, 0.5, 0).
    addSprite(kRed.WithAlpha(0.5f), 0);
    SpriteRenderer& far = addSprite(kGreen, 1);
    EXPECT_THAT(At(50, 50), Shows(Color{0.5f, 0.5f, 0, 1}));
    far.sortingOrder = 1;
    EXPECT_THAT(At(50, 50), Shows(kGreen));
    // The opaque quad lies between the two sprites. It hides the green behind it in spite of the
    // higher sorting order, and the half red blends over its blue.
    AddFlat(kBlue, {5, 5, 0.5f});
    EXPECT_THAT(At(50, 50), Shows(Color{0.5f, 0, 0.5f, 1}));
}

TEST_F(Drawing, SlicedSpritesKeepTheirBorderAndStandUpright) {
    // At ten pixels to the unit the 30 pixels are 3 units and the border is 1. The scale of 2
    // refines the picture without changing its size in the world.
    WriteFile(
        "frame.svg",
        AsBytes(
            R"(<svg stroke-width="1" width="30" height="30" data-border="10" data-scale="2" data-pixels-per-unit="10">
        <rect width="30" height="30" fill="#00f"/><rect width="30" height="10" fill="#f00"/></svg>)"));
    auto& renderer = Add<SpriteRenderer>({5, 5, 0});
    renderer.sprite = resolver.Find<Sprite>("frame.svg");
    EXPECT_EQ(renderer.Size(), Vec2(3, 3));
    // The sprite now covers pixels 10 to 90. The red band keeps its one unit, 80 to 90; stretched
    // evenly it would reach down to about 63, and pixel 75 would be red.
    renderer.SetSize({8, 8});
    EXPECT_THAT(At(50, 85), Shows(kRed));
    EXPECT_THAT(At(50, 75), Shows(kBlue));
    EXPECT_THAT(At(50, 95), Shows(kBlack));
}

TEST_F(Drawing, LinesAndParticlesShow) {
    auto& line = Add<LineRenderer>({0, 1, 0});
    // In local space the object's own y is added, so the line runs at y = 2. The repeated point
    // makes a piece of no length and no direction, which must not spoil the rest.
    line.positions = {{0, 1, 0}, {5, 1, 0}, {5, 1, 0}, {10, 1, 0}};
    line.useWorldSpace = false;
    line.startWidth = 2;
    line.startColor = line.endColor = kRed;
    auto& sparks = Add<ParticleEffect>({5, 7, 0});
    // One particle at time 0, which without speed stays where the effect is. It appears only after
    // a step.
    sparks.bursts = {{0, 1}};
    sparks.speed = {};
    sparks.size = {3, 3};
    sparks.colors = {kGreen};
    Step();
    // Row 27 is 0.7 units above the middle of the line. The start reaches 1 unit to each side and
    // covers it.
    EXPECT_THAT(At(5, 27), Shows(kRed));
    EXPECT_THAT(At(90, 27), Shows(kBlack)) << "it has narrowed";
    EXPECT_THAT(At(50, 70), Shows(kGreen));
}

TEST_F(Drawing, TheOverlayClipsAndMasks) {
    Squares squares;
    squares.Add({0, 0, 100, 40}, kRed).clip = Rect{10, 10, 20, 20};
    const Texture& disc = *resolver.Find<Sprite>("builtin:circle")->texture;
    // Push raises the mask from level 0 to 1 within the disc, Inside draws where it is 1, and Pop
    // brings it back to 0. The last blue square therefore shows nowhere. The disc itself leaves no
    // colour: (25, 65) is inside it, below the green, and stays black.
    squares.Add({0, 50, 50, 50}, kWhite, &disc).stencil = {Stencil::Mode::Push, 0};
    squares.Add({0, 75, 100, 25}, kGreen).stencil = {Stencil::Mode::Inside, 1};
    squares.Add({0, 50, 50, 50}, kWhite, &disc).stencil = {Stencil::Mode::Pop, 1};
    squares.Add({0, 50, 100, 50}, kBlue).stencil = {Stencil::Mode::Inside, 1};
    EXPECT_THAT(At(20, 20), Shows(kRed));
    EXPECT_THAT(At(25, 85), Shows(kGreen));
    for (const glm::ivec2& bare : {glm::ivec2(35, 20), {25, 65}, {2, 97}, {75, 85}})
        EXPECT_THAT(At(bare.x, bare.y), Shows(kBlack));
}

TEST_F(Drawing, BlendedThingsShareCallsOnlyWhereThePictureStaysTheSame) {
    const Texture other(Bitmap(1, 1));
    Squares squares;
    // Each green square overlaps its own red one but none of the others, so all reds can go in one
    // call and all greens in the next.
    for (const float x : {0.f, 20.f, 40.f, 60.f}) {
        squares.Add({x, 0, 15, 15}, kRed);
        squares.Add({x + 5, 5, 10, 10}, kGreen, &other);
    }
    EXPECT_THAT(At(70, 10), Shows(kGreen));
    EXPECT_EQ(drawing.LastStats().drawCalls, 2);
    // Has the same state as the reds but lies over a green square. Joining their call would put it
    // underneath, so it needs a third.
    squares.Add({0, 0, 15, 15}, kBlue);
    EXPECT_THAT(At(10, 10), Shows(kBlue));
    EXPECT_EQ(drawing.LastStats().drawCalls, 3);
}

TEST_F(Drawing, ChangesToTexturesAndMeshesShow) {
    Texture glyphs(3, 3, TextureFormat::Alpha);
    Squares squares;
    squares.Add({0, 0, 3, 3}, kGreen, &glyphs);
    EXPECT_THAT(At(1, 2), Shows(kBlack));
    // One byte to the pixel: (1, 1) becomes 255 and (1, 2) becomes 128, which shows as half green.
    // The same two rows begun at row 2 would run past the last one and are refused.
    glyphs.SetPixels(1, 1, 1, 2, Bytes{255, 128});
    EXPECT_THAT(At(1, 2), Shows(Color{0, 0.5f, 0, 1}));
    EXPECT_THROW(glyphs.SetPixels(1, 2, 1, 2, Bytes{0, 0}), ArgumentError);

    // Gives this filter a mesh apart from the shared quad, so the blue one must stay as it is. The
    // capture before the change makes sure the old vertices have been drawn once.
    Mesh& own = AddFlat(kRed, {5, 5, 0}).GetComponent<MeshFilter>()->OwnMesh();
    AddFlat(kBlue, {5, 2, 0});
    EXPECT_THAT(At(50, 50), Shows(kRed));
    std::vector<Vec3> vertices = own.Vertices();
    // One unit in the mesh is two in the world at scale 2, so the quad moves from 4..6 to 6..8.
    for (Vec3& vertex : vertices) vertex.x += 1;
    own.SetVertices(vertices);
    EXPECT_THAT(At(70, 50), Shows(kRed));
    EXPECT_THAT(At(50, 20), Shows(kBlue));
}

TEST_F(Drawing, ShadersAreFoundByNameAndABrokenOneIsReportedOnce) {
    WriteFile("bad.glsl", AsBytes("// shader: Test/Bad\nvoid main() { nonsense }"));
    WriteFile("bad.material.json", AsBytes(R"({"version": 1, "shader": "bad.glsl"})"));
    WriteFile("grey.material.json", AsBytes(R"({"version": 1, "shader": "UI/Default Grey"})"));
    // The name stands inside the file, so it is unknown until loading the material brings the
    // shader in. Even a shader that does not compile is then found by name.
    EXPECT_FALSE(Shader::Find("Test/Bad"));
    AddFlat(kRed, {2, 5, 0}).material = resolver.Find<Material>("bad.material.json");
    AddFlat(kRed, {8, 5, 0}).material = resolver.Find<Material>("grey.material.json");
    EXPECT_TRUE(Shader::Find("Test/Bad"));
    EXPECT_THAT(At(20, 50), Shows(kBlack));
    // Pure red has a brightness of about 0.3. This is also the second capture with the broken
    // shader, and still only one error may follow.
    EXPECT_THAT(At(80, 50), Shows(Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("Test/Bad")));
}

TEST_F(Drawing, WhatIsOutOfViewIsCulledAndItsObjectIsTold) {
    struct Watcher : Component, VisibilityListener {
        void WhenVisibilityChanged(bool visible) override { heard.push_back(visible); }
        std::vector<bool> heard;
    };
    SceneObject& object = AddFlat(kRed, {5, 5, 0}).Owner();
    const auto& watcher = object.AddComponent<Watcher>();
    Step(2);
    // At scale 2 the quad now covers 11 to 13 units, just past the right edge at 10.
    object.GetTransform().SetPosition({12, 5, 0});
    Step(2);
    EXPECT_EQ(drawing.LastStats().drawCalls, 0);
    // One notice for each change, not for each of the four frames.
    EXPECT_THAT(watcher.heard, ElementsAre(true, false));
}

TEST_F(Drawing, OfALargeMeshOnlyThePatchesInViewAreDrawn) {
    WriteFile(
        "land.model.json",
        AsBytes(R"({"version": 1, "shapes": [{"shape": "grid", "size": 100, "color": "#f00", "glow": 1}]})"));
    LookDownInSunlight().shadows = Shadows::None;
    // The land covers the whole picture, so a patch wrongly left out would show as black. The
    // limit on triangles catches the opposite, patches drawn out of view.
    AddMesh("land.model.json", {30, 0, -20});
    EXPECT_THAT(drawing.Capture().pixels, testing::Each(Shows(kRed)));
    EXPECT_LT(drawing.LastStats().triangles, 2000);
}

TEST_F(Drawing, ABattleTakesFewCallsAndLeavesNothingOnTheCard) {
    const auto playAndLeave = [&] {
        support::LoadBattlefield();
        Fracture::Instance().Burst(*SceneObject::Find("Tree"));
        Step(2);
        // The lower bound keeps an empty picture from passing as a cheap one.
        EXPECT_THAT(drawing.LastStats().drawCalls, testing::AllOf(testing::Gt(0), testing::Lt(25)));
        const int inUse = GlObject::LiveCount();
        LoadScene("[]");
        Step();
        EXPECT_LT(GlObject::LiveCount(), inUse);
        return GlObject::LiveCount();
    };
    // The first run may leave shared things loaded. A second that ends with the same count shows
    // that nothing piles up from battle to battle.
    EXPECT_EQ(playAndLeave(), playAndLeave());
}

TEST_F(Drawing, EverythingOutlivesItsWindowAndShowsInTheNext) {
    AddFlat(kRed, {5, 5, 0});
    Step();
    // The card objects go with the window while the scene lives on, and steps must work without
    // one. The next window has to get everything uploaded again.
    window.reset();
    Step();
    EXPECT_EQ(GlObject::LiveCount(), 0);
    EXPECT_THROW(drawing.Capture(), InvalidOperationError);
    window.emplace(kSmallWindow);
    drawing.SaveScreenshot("shot.png");
    EXPECT_THAT(Bitmap::FromPng(ReadFile("shot.png")).At(50, 50), Shows(kRed));
}

}  // namespace
}  // namespace engine
