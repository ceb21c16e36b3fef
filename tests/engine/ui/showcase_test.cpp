#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/fracture.h"
#include "engine/render/lighting.h"
#include "engine/render/render_system.h"
#include "support/scratch_folder.h"
#include "ui_test.h"

namespace engine {
namespace {

constexpr int kWidth = 375, kHeight = 667;
constexpr Color32 kRed{255, 0, 0}, kBlue{0, 0, 255}, kBarBack{32, 32, 32}, kBanner{32, 48, 80};

struct WithPhoneWindow {
    Window window{{"Showcase", kWidth, kHeight, true}};
};

/// One picture with every kind of thing that a level shows: a tree has just burst, and a bullet flies by.
class Showcase : public WithPhoneWindow, public UiTest {
protected:
    Showcase() {
        Screen::SetSize(kWidth, kHeight);
        RenderSystem::Instance().drawsEveryFrame = false;
        const std::filesystem::path tests = support::SourceFolder() / "tests/engine";
        FolderResolver files({tests / "ui", tests / "render/fixtures"});
        SceneManager::Current().Load(*files.Find<SceneFile>("showcase.scene.json"));
        StepSeconds(0.5f);

        const Ref<SceneObject> tree = SceneObject::Find("Tree");
        fragments = Fracture::Instance().Burst(*tree);
        tree->SetActive(false);
        Transform& bullet = SceneObject::Find("Bullet")->GetTransform();
        for (int frame = 0; frame < 12; ++frame) {
            bullet.SetPosition(bullet.Position() + kRight * 0.4f);
            Step();
        }
        picture = RenderSystem::Instance().Capture();
    }

    static Vec2 OnScreen(const Vec3& point) { return Camera::Main()->WorldToScreenPoint(point); }
    static Vec2 OnScreen(std::string_view object, const Vec3& point) {
        return OnScreen(SceneObject::Find(object)->GetTransform().TransformPoint(point));
    }

    Color32 At(const glm::ivec2& pixel) const { return picture.At(pixel.x, pixel.y); }

    /// The box around the pixels of `area` that pass the test, and their number.
    template <class Test>
    std::pair<Rect, int> Find(const Rect& area, const Test& test) const {
        Vec2 low = area.Max(), high = area.Min();
        int count = 0;
        for (glm::ivec2 pixel = area.Min(), end = area.Max(); pixel.y < end.y; ++pixel.y) {
            for (pixel.x = static_cast<int>(area.x); pixel.x < end.x; ++pixel.x) {
                if (!test(pixel)) continue;
                low = glm::min(low, Vec2(pixel));
                high = glm::max(high, Vec2(pixel));
                ++count;
            }
        }
        return {Rect::FromMinMax(low, high), count};
    }

    Ref<SceneObject> fragments;
    Bitmap picture;
};

TEST_F(Showcase, TheWorldItsEffectsAndTheUiShowInOnePicture) {
    const Rect screen{0, 0, kWidth, kHeight};

    // The sun stands high on the left: the block's top is brighter than its front, and its shadow lies to the
    // right.
    EXPECT_GT(At(OnScreen("Block", {0, 0.5f, 0})).r, At(OnScreen("Block", {0, 0, -0.5f})).r + 40);
    const Color32 grass = At(OnScreen({-3, 0, 7}));
    EXPECT_GT(grass.g, std::max(grass.r, grass.b) + 40);
    EXPECT_LT(At(OnScreen({0.3f, 0, 3.5f})).g, grass.g - 40);

    // The trail lies behind the bullet, and its oldest part is gone.
    EXPECT_EQ(At(OnScreen("Bullet", {-1, 0, 0})), kBlue);
    EXPECT_EQ(At(OnScreen("Bullet", {0.5f, 0, 0})), grass);
    EXPECT_EQ(At(OnScreen("Bullet", {-4.6f, 0, 0})), grass);

    EXPECT_EQ(At(OnScreen("Bar", {0, 0, 0})), kRed);
    EXPECT_EQ(At(OnScreen("Bar", {40, 0, 0})), kBarBack);

    const auto [sparks, sparkPixels] = Find(screen, [&](const glm::ivec2& pixel) {
        return At(pixel).r > 200 && At(pixel).b > 160 && At(pixel).g < 100;
    });
    EXPECT_GT(sparkPixels, 200);
    EXPECT_GT(sparks.Center().y, OnScreen("Sparks", {}).y + 10);

    // Three Chinese characters are squares of the font's size, which is 32 pixels here.
    const auto isInk = [&](const glm::ivec2& pixel) { return At(pixel).r > 200; };
    const auto [latin, latinPixels] = Find(ScreenRect("Latin"), isInk);
    const auto [chinese, chinesePixels] = Find(ScreenRect("Chinese"), isInk);
    EXPECT_EQ(At({2, kHeight - 2}), kBanner);
    EXPECT_GT(std::min(latinPixels, chinesePixels), 300);
    EXPECT_NEAR(latin.Center().x, kWidth / 4.f, 4);
    EXPECT_NEAR(chinese.width, 3 * 32, 6);
    EXPECT_NEAR(chinese.height, 32, 6);

    // The fragments have flown wider than the tree's crown, which is two units across. Their shadows do not
    // count.
    Get<DirectionalLight>("Sun").shadows = Shadows::None;
    picture = RenderSystem::Instance().Capture();
    fragments->SetActive(false);
    const Bitmap without = RenderSystem::Instance().Capture();
    const auto [burst, burstPixels] =
        Find(screen, [&](const glm::ivec2& pixel) { return At(pixel) != without.At(pixel.x, pixel.y); });
    EXPECT_GT(burstPixels, 3000);
    EXPECT_GT(burst.width, OnScreen({3, 0, 0}).x - OnScreen({0, 0, 0}).x);
}

}  // namespace
}  // namespace engine
