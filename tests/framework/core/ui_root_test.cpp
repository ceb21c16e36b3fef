/*
 * Checks the UI root's sorting orders, layers and reload, the safe area, and the conversion
 * between screen, world and canvas positions. Windows are created under a root whose log output is
 * captured, so errors are compared as text together with the returned orders. Start-up steps are
 * replaced by a recorder, and the manifest reset is completed by hand to separate what happens
 * before it from what happens after. The coordinate cases use round camera and screen sizes so
 * that the results can be worked out on paper.
 */
#include "engine/core/files.h"
#include "engine/input/input_feed.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/coordinate_helper.h"
#include "framework/core/log.h"
#include "framework/core/renderer_order.h"
#include "framework/core/safe_area.h"
#include "framework/core/startup_steps.h"
#include "framework/core/ui_root_2d.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/path_helper.h"
#include "support/world_test.h"

namespace Zol {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;

class UiRootTest : public support::WorldTest {
protected:
    UiRootTest() {
        root.Owner().AddComponent<engine::Canvas>();
        // Error messages arrive in parts and just the first is kept; formatted ones are stored
        // whole.
        Log::Error.write = [this](std::span<const std::string> parts) { errors.push_back(parts.front()); };
        Log::ErrorFormat.write = [this](std::string_view format, std::span<const engine::Value> arguments) {
            errors.push_back(FormatText(format, arguments));
        };
    }

    SceneObject& AddChild(const char* name) { return SceneObject::Create(name, &root.GetTransform()); }
    // Uses a new window for each call, so the orders seen depend on the root's lists and not on a
    // window that was sorted before.
    int Order(UILayer layer, bool isMask = false) { return root.SetOrder(layer, AddChild("Window"), isMask); }

    std::vector<std::string> errors;
    UIRoot2d& root = SceneObject::Create("UI").AddComponent<UIRoot2d>();
};

TEST_F(UiRootTest, OrdersRiseByLayerAndOnlyTheLastComesBack) {
    // Before the lists are generated a layer still gives its base plus 50, here 1000 + 50, but
    // logs an error and remembers nothing.
    EXPECT_EQ(Order(UILayer::HighLayer), 1050);
    EXPECT_EQ(Order(UILayer::HighLayer), 1050);
    EXPECT_THAT(errors, ElementsAre("Could not find ui layer HighLayer", testing::_));

    root.GenSortingOrderList();
    EXPECT_EQ(Order(UILayer::LowLayer), -950);
    for (const int expected : {50, 100, 150}) EXPECT_EQ(Order(UILayer::MidLayer), expected);
    // A mask goes one below the last order, 150 - 1. It is not recorded, so the window orders
    // continue as if it had not been asked for.
    EXPECT_EQ(Order(UILayer::MidLayer, true), 149);
    // Generating again keeps the orders in use: the next steps still find 150 at the end of the
    // list.
    root.GenSortingOrderList();
    root.RemoveSortingOrder(UILayer::MidLayer, 150);
    EXPECT_EQ(Order(UILayer::MidLayer), 150);
    // Taking out 100 leaves 150 as the last order, so the next is 200 and the gap is not filled.
    root.RemoveSortingOrder(UILayer::MidLayer, 100);
    EXPECT_EQ(Order(UILayer::MidLayer), 200);

    // The layer's base is not a window's order, so removing it leaves the next order at 2050.
    root.RemoveSortingOrder(UILayer::HighestLayer, 2000);
    EXPECT_EQ(Order(UILayer::HighestLayer), 2050);
}

TEST_F(UiRootTest, ALayerWithoutAListIsLoggedAndStartsFromItsBaseEachTime) {
    root.GenSortingOrderList();
    // Orders wrap around as 32-bit sums do.
    for (const auto& [number, order] :
         {std::pair(7, 6050), {-1, -1950}, {std::numeric_limits<int>::max(), -1950}}) {
        const auto layer = static_cast<UILayer>(number);
        EXPECT_EQ(Order(layer), order);
        EXPECT_EQ(Order(layer), order);
        // A mask lies one below the base, which is 51 below the first window order.
        EXPECT_EQ(Order(layer, true), order - 51);
        root.RemoveSortingOrder(layer, order);
        const std::string error = "Could not find ui layer " + std::to_string(number);
        // Three orders and one removal each log the missing layer once.
        EXPECT_THAT(errors, ElementsAre(error, error, error, error));
        errors.clear();
    }
    EXPECT_EQ(Order(UILayer::MidLayer), 50);
    EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(UiRootTest, AnOrderMakesAWindowACanvasOnceOrSortsActiveRenderers) {
    root.GenSortingOrderList();
    SceneObject& window = AddChild("Window");
    root.SetOrder(UILayer::MidLayer, window, false);
    // The second call reuses the canvas and raycaster that the first one added, and only the order
    // moves on from 50 to 100.
    root.SetOrder(UILayer::MidLayer, window, false);
    ASSERT_EQ(window.GetComponents<engine::Canvas>().size(), 1u);
    EXPECT_EQ(window.GetComponents<engine::GraphicRaycaster>().size(), 1u);
    EXPECT_EQ(engine::Canvas::FindSorting(window)->SortingOrder(), 100);

    auto& shown = AddChild("Effect").AddComponent<engine::SpriteRenderer>();
    auto& hidden =
        SceneObject::Create("Hidden", &shown.GetTransform()).AddComponent<engine::SpriteRenderer>();
    hidden.Owner().SetActive(false);
    auto& order = shown.Owner().AddComponent<CRendererOrder>();
    // Set before the step, since the component applies its values as the frame runs. Outside the
    // UI it sorts renderers, and the inactive child keeps its zero.
    order.isUI = false;
    order.order = 7;
    Step();
    EXPECT_EQ(shown.sortingOrder, 7);
    EXPECT_EQ(hidden.sortingOrder, 0);
}

/// Writes down the steps that it is asked for.
struct RecordedSteps : StartupSteps {
    std::string SdkLanguage() override { return {}; }
    void AddAssetManagers(SceneObject&) override {}
    void InitializeAssets() override { log += "assets "; }
    // Keeps the continuation instead of running it, so a test can look at the state before the
    // manifests count as read.
    void ResetManifestAsset(std::function<void()> finish) override { pending = std::move(finish); }
    void EnterScripts() override { log += "enter "; }
    // Records whether the database is open at this moment, which shows that it was reopened before
    // the scripts are reloaded.
    void ReloadScripts() override { log += DataSqlite::DB() ? "reload " : "no database "; }
    void ResetSound() override { log += "sound "; }

    std::string log;
    std::function<void()> pending;
};

TEST_F(UiRootTest, StartUpGoesOnWithoutALayer) {
    // Constructing the recorder is enough for the root to use it; it must stay alive during the
    // calls below.
    RecordedSteps steps;
    for (const char* name : {"LowLayer", "MidLayer", "HighLayer"}) AddChild(name);
    root.InitUIRoot();
    EXPECT_EQ(steps.log, "assets enter ");
    EXPECT_EQ(root.GetLayerByIndex(1)->Owner().Name(), "MidLayer");
    // Index 3 is in range but its layer was not found, while 4 and -1 are out of range. All three
    // give nothing and log the same kind of error.
    for (const int index : {3, 4, -1}) EXPECT_FALSE(root.GetLayerByIndex(index));
    EXPECT_THAT(errors, ElementsAre("Can not find layer transform HighestLayer", "Error layer index 3",
                                    "Error layer index 4", "Error layer index -1"));
}

TEST_F(UiRootTest, ReloadReopensTheDatabaseAndRestartsTheScriptsOnceTheManifestsAreRead) {
    RecordedSteps steps;
    // The paths are set up first because the database file is written below DataPath.
    PathHelper::Init(EnumI18nType::kDefault);
    engine::WriteFile(PathHelper::DataPath() + "Settings/config.db", {});
    root.Reload([&] { steps.log += "done"; });
    // Nothing is reloaded yet: the rest waits for the continuation that ResetManifestAsset
    // received.
    EXPECT_EQ(steps.log, "");
    steps.pending();
    EXPECT_EQ(steps.log, "reload sound enter done");
}

TEST_F(UiRootTest, SafeAreaAnchorsToTheUncoveredPart) {
    engine::Screen::SetSize(400, 800);
    engine::Screen::SetSafeArea(engine::Rect{0, 100, 400, 500});
    const engine::RectTransform& rect = AddChild("Safe").AddComponent<SafeArea>().GetRectTransform();
    // The area starts at 100 of 800 pixels, 0.125, and ends at 100 + 500 = 600, 0.75. It covers
    // the full width.
    EXPECT_EQ(rect.AnchorMin(), Vec2(0, 0.125f));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1, 0.75f));
}

using CoordinateTest = support::WorldTest;

TEST_F(CoordinateTest, ScreenWorldAndCanvasAgree) {
    engine::Screen::SetSize(400, 800);
    auto& camera = SceneObject::Create("Eye").AddComponent<engine::Camera>();
    camera.fieldOfView = 90;
    camera.GetTransform().SetPosition({0, 0, -10});
    auto& canvas = SceneObject::Create("Canvas").AddComponent<engine::Canvas>();
    SceneObject& box = SceneObject::Create("Box");
    box.AddComponent<engine::BoxCollider>();
    box.SetTag("Floor");
    engine::InputFeed::MoveMouse({200, 400});
    Step();

    // With a 90 degree view, 10 units away, the screen shows 20 units over 800 pixels: 40 pixels
    // to a unit, or 0.025 units to a pixel.
    EXPECT_NEAR(CoordinateHelper::UnitsPerPixel(camera), 40, 0.01f);
    EXPECT_NEAR(CoordinateHelper::UnitsHeightPerPixel(camera, 10), 0.025f, 1e-4f);
    // 80 pixels right of the centre at 40 to a unit is 2 units.
    EXPECT_NEAR(CoordinateHelper::WorldFollowMousePos(box.GetTransform(), camera, {280, 400}).x, 2, 0.01f);
    // The mouse is at the screen's centre, so the ray hits the near face of the unit box at -0.5.
    // When no collider has the tag, the position passed in comes back.
    EXPECT_NEAR(CoordinateHelper::GetClickPosInWorld(camera, "Floor", {}).z, -0.5f, 0.01f);
    EXPECT_EQ(CoordinateHelper::GetClickPosInWorld(camera, "Wall", engine::kUp), engine::kUp);

    // Two units up are 80 pixels. An overlay canvas counts from the bottom, 400 + 80, and a camera
    // canvas from its centre.
    EXPECT_NEAR(CoordinateHelper::WorldToUGUIPos(camera, {0, 2, 0}, canvas, camera).y, 480, 0.1f);
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
    EXPECT_NEAR(CoordinateHelper::WorldToUGUIPos(camera, {0, 2, 0}, canvas, camera).y, 80, 0.1f);
}

TEST_F(CoordinateTest, FormationsAndRings) {
    // Cells wind outwards around the centre: ring one holds 1 to 8 and ring two 9 to 24. The cell
    // is scaled by the spacing, so index 24 lands at (-4, -6).
    const std::pair<int, Vec2> cells[] = {{0, {0, 0}},  {1, {0, -1}},  {2, {1, -1}},  {3, {1, 0}},
                                          {5, {0, 1}},  {7, {-1, 0}},  {8, {-1, -1}}, {9, {-1, -2}},
                                          {16, {2, 2}}, {24, {-2, -2}}};
    for (const auto& [index, cell] : cells)
        EXPECT_EQ(CoordinateHelper::CalculateAroundPosition(index, 2, 3), cell * Vec2(2, 3)) << index;

    EXPECT_TRUE(CoordinateHelper::GetFormationPositions({}, 1, -1, false).empty());
    // Four places lie 90 degrees apart, so index 1 is a quarter turn, straight up when the ring
    // stands upright.
    EXPECT_TRUE(
        engine::ApproxEqual(CoordinateHelper::GetFormationPositions({}, 1, 4, true).at(1), engine::kUp));
    // The result is also left in tempPositions. Index 3 is at 270 degrees, so with radius 2 it
    // lies at z = -2 beside the centre's x of 5.
    CoordinateHelper::GetFormationPositions({5, 0, 0}, 2, 4, false);
    EXPECT_TRUE(engine::ApproxEqual(CoordinateHelper::tempPositions.at(3), Vec3(5, 0, -2)));
}

}  // namespace
}  // namespace Zol
