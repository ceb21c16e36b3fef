// The scenes that hold every widget, drawn by the real game. `playtest --scene` shows them too.

#include <cstdlib>

#include "app/game_runner.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/sound/sound_mgr.h"
#include "support/scratch_folder.h"
#include "support/world_test.h"
#include "widgets/buttons/button_feedback.h"
#include "widgets/buttons/ry_grey.h"

using namespace engine;
using testing::IsEmpty;

namespace {

// Starts the whole game offscreen and without scripts for each test. A test then loads a scene,
// touches objects by name and judges the result by the pixels or components it finds.
class Gallery : public testing::Test {
protected:
    Gallery() : game(Options()) {
        RenderSystem::Instance().drawsEveryFrame = false;
        game.StepUntilStarted();
    }
    ~Gallery() override { EXPECT_THAT(console.TakeErrors(), IsEmpty()); }

    void Load(const std::string& name) {
        FolderResolver resolver(
            {support::SourceFolder() / "tests/widgets/gallery", support::SourceFolder() / "content"});
        SceneManager::Current().Load(*resolver.Find<SceneFile>("scenes/" + name + ".scene.json"));
        Step(2);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) game.Step();
    }

    static Vec2 PlaceOf(std::string_view name) {
        return Camera::Main()->WorldToScreenPoint(SceneObject::Find(name)->GetTransform().Position());
    }

    /// Presses the object, moves `steps` times by `step`, and lets go.
    void Swipe(std::string_view name, const Vec2& step = {}, int steps = 0) {
        Vec2 at = PlaceOf(name);
        // The touch starts where the object is drawn, and `step` is in screen pixels.
        InputFeed::BeginTouch(0, at);
        for (int i = 0; i < steps; ++i) {
            // A frame passes before each move and before the release, so the game sees every
            // position on its own. Ten steps of {30, 0} take the touch 300 pixels to the right
            // over ten frames.
            Step(1);
            InputFeed::MoveTouch(0, at += step);
        }
        Step(1);
        InputFeed::EndTouch(0, at);
        Step(1);
    }

    /// How many of the pixels within `reach` of the object answer to `matches`.
    template <class Matches>
    static int CountPixels(std::string_view name, const glm::ivec2& reach, Matches matches) {
        const Bitmap screen = RenderSystem::Instance().Capture();
        const glm::ivec2 middle = PlaceOf(name);
        int count = 0;
        // Both ends are included: a reach of {80, 30} covers 161 by 61, or 9821 pixels.
        for (int y = -reach.y; y <= reach.y; ++y) {
            for (int x = -reach.x; x <= reach.x; ++x) count += matches(screen.At(middle.x + x, middle.y + y));
        }
        return count;
    }

    // Declared before the game, so it is made first and destroyed last, and hears what the console
    // prints while the game starts.
    support::ConsoleCapture console;
    GameRunner game;

private:
    static GameOptions Options() {
        // Must be set before GameRunner is constructed, which holds because this function supplies
        // its argument.
        setenv("STOCKADE_PACKAGE", (support::BuildFolder() / "stockade.pkg").c_str(), 1);
        return {.display = GameOptions::Display::Offscreen, .runScripts = false};
    }
};

// High red and green with low blue. No grey passes, since its blue would equal its red.
bool IsGolden(const Color32& pixel) {
    return pixel.r > 200 && pixel.g > 140 && pixel.b < 110;
}

TEST_F(Gallery, TheGreyIsGreyUntilItIsSwitchedOff) {
    Load("buttons");
    // Allows a difference of 2 between red and blue, so slight rounding still counts as grey.
    const auto hasColour = [](const Color32& pixel) { return std::abs(pixel.r - pixel.b) > 2; };
    EXPECT_EQ(CountPixels("Grey", {80, 30}, hasColour), 0);
    SceneObject::Find("Grey")->GetComponent<RyGrey>()->SetGrey(false);
    Step(1);
    // More than half of the 9821 pixels looked at.
    EXPECT_GT(CountPixels("Grey", {80, 30}, IsGolden), 5000);
}

TEST_F(Gallery, AClickSoundsUnlessItsComponentIsSwitchedOff) {
    Load("buttons");
    // Sound effects are switched on first, so that the silence below can come only from the
    // disabled component.
    SoundMgr::Instance()->SetSoundEffect(true);
    const auto clicks = [] {
        // Counts the sources below the sound manager that hold the clip; one without a clip is
        // passed over before its name is read.
        return std::ranges::count_if(SoundMgr::Instance()->Owner().GetComponentsInChildren<AudioSource>(),
                                     [](const Ref<AudioSource>& source) {
                                         return source->Clip() && source->Clip()->Name() == "click";
                                     });
    };
    RyAudio& audio = *SceneObject::Find("Click")->GetComponent<RyAudio>();
    audio.SetEnabled(false);
    Swipe("Click");
    EXPECT_EQ(clicks(), 0);
    audio.SetEnabled(true);
    Swipe("Click");
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Gallery, ASwipeTurnsTheHerosFaceAway) {
    Load("effects");
    // Asks for blue above 110, where IsGolden asks for less, so no pixel counts as both.
    const auto isSkin = [](const Color32& pixel) {
        return pixel.r > 170 && pixel.r > pixel.g + 20 && pixel.b > 110;
    };
    const int face = CountPixels("Preview", {100, 100}, isSkin);
    EXPECT_GT(face, 1500);
    Swipe("Preview", {30, 0}, 10);
    Step(90);
    // Compared with the first count rather than a fixed number: a face of 1800 pixels must shrink
    // below 600.
    EXPECT_LT(CountPixels("Preview", {100, 100}, isSkin), face / 3);
}

TEST_F(Gallery, TheCoinsAppearAndFlyOff) {
    Load("effects");
    // Load has already stepped 2 frames, so the three counts fall after 2, 15 and 75 frames of the
    // scene.
    EXPECT_EQ(CountPixels("Fly", {100, 60}, IsGolden), 0);
    Step(13);
    EXPECT_GT(CountPixels("Fly", {100, 60}, IsGolden), 1000);
    Step(60);
    EXPECT_EQ(CountPixels("Fly", {100, 60}, IsGolden), 0);
}

}  // namespace
