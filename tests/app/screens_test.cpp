/*
 * Walks through the game's real screens by touch, once for each pair of language and screen shape,
 * and checks the texts on the way. Await steps the game until a named object is there, Tap presses
 * and lifts the finger on it, and Inspect checks a window's texts and can save a picture. Each
 * test builds its own game from the built package.
 */
#include <cstdlib>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "app/game_runner.h"
#include "engine/core/console.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/level/level_mgr.h"
#include "playtest/finger.h"
#include "support/scratch_folder.h"

namespace {

using namespace engine;

struct Language {
    const char* locale;
    const char* play;
};

struct Shape {
    int width, height;
    float notch;  ///< Pixels that are covered at the top and at the bottom.
};

// Goes from the object's own space to the world and then, through its canvas's camera, to screen
// pixels, the space of touches and of the safe area.
Vec2 OnScreen(const SceneObject& object, const Vec2& local) {
    const Vec3 point = object.GetTransform().TransformPoint({local, 0});
    return object.GetComponentInParent<Canvas>()->WorldCamera()->WorldToScreenPoint(point);
}

/// The real screens, by touches. With STOCKADE_SHOTS naming a folder, a picture of each is saved there.
class Screens : public testing::TestWithParam<std::tuple<Language, Shape>> {
protected:
    Screens() {
        setenv("STOCKADE_PACKAGE", (support::BuildFolder() / "stockade.pkg").c_str(), 1);
        setenv("LC_ALL", language.locale, 1);
        game.emplace(GameOptions{
            .display = GameOptions::Display::Offscreen, .width = shape.width, .height = shape.height});
        // A notch of 30 on a height of 840 leaves 30 to 810. It is set before the first step, so
        // the windows are laid out within it.
        Screen::SetSafeArea(Rect::FromMinMax({0, shape.notch}, Screen::Size() - Vec2(0, shape.notch)));
        RenderSystem::Instance().drawsEveryFrame = false;
        game->StepUntilStarted();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) game->Step();
    }

    /// Steps until the object is there and its window has settled.
    SceneObject& Await(std::string_view name) {
        for (int i = 0; i < 600 && !SceneObject::Find(name); ++i) Step(1);
        Step(20);
        return *SceneObject::Find(name);
    }

    void Tap(const Vec2& position) {
        finger.Press(position);
        // The press gets frames of its own before the finger lifts.
        Step(2);
        finger.Lift();
        Step(2);
    }

    // The empty vector is the object's own origin, its pivot.
    void Tap(std::string_view name) { Tap(OnScreen(Await(name), {})); }

    void Inspect(const SceneObject& window, std::string_view screen) {
        for (const Ref<Text>& text : window.GetComponentsInChildren<Text>()) {
            // A text scaled to zero cannot be seen, so its content and place do not matter.
            if (text->GetTransform().LocalScale() == Vec3()) continue;
            SCOPED_TRACE(text->Owner().Path());
            // An empty text fails, and so does one with an underscore or a brace, such as a raw
            // key like "play_button" or an unfilled "{0}".
            EXPECT_THAT(text->GetText(), testing::MatchesRegex("[^_{}]+"));
            const Rect rect = text->GetRectTransform().GetRect();
            // Two opposite corners are enough for an upright rectangle.
            EXPECT_TRUE(Screen::SafeArea().Contains(OnScreen(text->Owner(), rect.Min())));
            EXPECT_TRUE(Screen::SafeArea().Contains(OnScreen(text->Owner(), rect.Max())));
        }
        if (const char* folder = std::getenv("STOCKADE_SHOTS")) {
            RenderSystem::Instance().SaveScreenshot(fmt::format("{}/{}-{}x{}-{}.png", folder, language.locale,
                                                                shape.width, shape.height, screen));
        }
    }

    std::string LevelOnHud() { return Await("Waves").GetComponentInChildren<Text>()->GetText(); }

    // Initialised before the constructor's body, which already reads the language and the shape.
    const Language language = std::get<0>(GetParam());
    const Shape shape = std::get<1>(GetParam());
    std::optional<GameRunner> game;
    playtest::Finger finger;
};

TEST_P(Screens, LeadFromTheMenuThroughDefeatAndVictoryToTheNextLevel) {
    Inspect(*SceneObject::Find("Loading"), "loading");
    EXPECT_EQ(Await("PlayButton").GetComponentInChildren<Text>()->GetText(), language.play);
    Tap("Music");
    // The default of 1 differs from the expected 0, so the tap must really have stored a value.
    EXPECT_EQ(Preferences::GetInt("music", 1), 0);
    Inspect(Await("Menu"), "menu");

    Tap("PlayButton");
    Inspect(Await("Hud"), "hint");
    // This touch has to dismiss the hint and start the countdown.
    Tap(playtest::Finger::RestingPlace());
    Await("Countdown");
    EXPECT_FALSE(SceneObject::Find("Hint"));
    Inspect(Await("Hud"), "hud");

    // Ends the level directly instead of playing it: 2 leads to the defeat screen and 1 to
    // victory.
    LevelMgr::Instance()->OnGameOver(2);
    Inspect(Await("Result"), "defeat");
    Tap("RetryButton");
    // Retry stays on level 1, whereas Next below shows level 2 and stores it.
    EXPECT_THAT(LevelOnHud(), testing::HasSubstr("1"));

    LevelMgr::Instance()->OnGameOver(1);
    Inspect(Await("Result"), "victory");
    Tap("NextButton");
    EXPECT_THAT(LevelOnHud(), testing::HasSubstr("2"));
    EXPECT_EQ(Preferences::GetInt("level", 1), 2);
    EXPECT_EQ(Console::ErrorCount(), 0);
}

// Three languages times two shapes give six runs; the narrow shape is the one with covered edges.
INSTANTIATE_TEST_SUITE_P(, Screens,
                         testing::Combine(testing::Values(Language{"en_US", "Play"},
                                                          Language{"zh_CN", "开始"},
                                                          Language{"pt_BR", "Jogar"}),
                                          testing::Values(Shape{600, 800, 0}, Shape{360, 840, 30})));

}  // namespace
