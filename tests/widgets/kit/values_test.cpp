/*
 * Checks widgets that show a changing value: progress bars, countdowns, typed or counted text,
 * colour tags and simple frame animations. Watch returns the sequence of distinct looks over a
 * number of frames, so an expectation gives their order while the frame count bounds their timing.
 * A frame is a thirtieth of a second, which makes Step(15) half a second. Several tests restart a
 * widget from its own callback or interrupt it, to check that the old run ends without disturbing
 * the new one.
 */
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widget_test.h"
#include "widgets/progress/frame_animations.h"
#include "widgets/progress/progress_bars.h"
#include "widgets/progress/ry_image_count_down.h"
#include "widgets/text/ry_text_change.h"
#include "widgets/text/ry_typewriter_effect.h"
#include "widgets/text/text_extention.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Bars : public WidgetTest {
protected:
    Bars() {
        LoadCanvas(Box("Bar", R"("RyProgressBar": {"forground": "Fill"},
                                 "RyDynamicNodeProg": {"nbProgressBar": ".", "handle": "Handle", "gap": 0.2})",
                       0, Box("Fill", R"("Image": {"type": "Filled"})") + "," + Box("Handle", "")));
        // The template is not part of the scene text, so it has to be set before any nodes are
        // made.
        Nodes().nodeTemplate = ReadTemplate(Box("Node", ""));
    }

    static RyDynamicNodeProg& Nodes() { return Get<RyDynamicNodeProg>("Bar"); }
};

TEST_F(Bars, TheValueIsLimitedAndNothingIsDividedByZero) {
    RyProgressBar& bar = Get<RyProgressBar>("Bar");
    for (const auto& [value, most, fill] :
         {std::tuple(1, 4, 0.25f), {3, 2, 1}, {5, 0, 0}, {0, 0, 0}, {-1, 2, 0}}) {
        // Puts the bar at a known value first. A call that was ignored would then show 0.5 instead
        // of the expected fill.
        bar.SetValue(0.5f);
        bar.SetValue(value, most);
        EXPECT_EQ(bar.GetValue(), fill) << value << " of " << most;
    }
}

TEST_F(Bars, NodesFlyInFromTheLastAndTheHandleRidesAlong) {
    const Transform& fill = TransformOf("Fill");
    // An empty list has nothing to fly in, so its callback comes at once, before any frame is
    // stepped.
    Nodes().Init({}, true, Noting("none"));
    Nodes().Init({0.25f, 1}, true, Noting("sent"));
    EXPECT_EQ(TakeNotes(), "none");
    ASSERT_EQ(fill.ChildCount(), 1);
    // The node of the last value is made first. It starts far to the left and flies to local x =
    // 50, the right end of the 100 wide bar.
    EXPECT_THAT(fill.Child(0).Position(), IsAt(50 - 750, 200, 0));
    StepSeconds(1);
    EXPECT_EQ(TakeNotes(), "sent");
    EXPECT_THAT(fill.Child(0).LocalPosition(), IsAt(50, 0, 0));
    // A value of 0.25 lies at 0.25 * 100 - 50 = -25.
    EXPECT_THAT(fill.Child(1).LocalPosition(), IsAt(-25, 0, 0));

    Nodes().Init({0, 0.5f}, false, nullptr);
    // A further call adds its nodes to those already there. Without the flight both new ones exist
    // immediately.
    EXPECT_EQ(fill.ChildCount(), 4);

    Nodes().eDynamicNodeType = EDynamicNodeType::kVertical;
    Nodes().Runing(2);
    // Half a second out of 2 fills a quarter, and the handle follows along y this time, again to
    // -25.
    Step(15);
    EXPECT_NEAR(Nodes().GetValue(), 0.25f, 0.001f);
    EXPECT_THAT(TransformOf("Handle").LocalPosition(), IsAt(0, -25, 0));
}

class Labels : public WidgetTest {
protected:
    template <class T>
    T& LoadLabel(const std::string& text, const std::string& component) {
        // The text is pasted into JSON, so a backslash followed by n in a raw string becomes a
        // real line break there.
        LoadScene("[" + Box("Label", R"("Text": {"text": ")" + text + R"("}, )" + component) + "," +
                  Box("Ring", R"("Image": {})") + "]");
        return Get<T>("Label");
    }

    static std::string Shown() { return Get<Text>("Label").GetText(); }
};

TEST_F(Labels, EachCountdownStartsAfreshAndEndsOneTickAfterOne) {
    auto& countdown =
        LoadLabel<RyImageCountDown>("", R"("RyImageCountDown": {"seconds": 4, "circleImg": "Ring"})");
    const auto look = [] { return fmt::format("{}@{}", Shown(), Get<Image>("Ring").FillAmount()); };
    // A length of 0 means the one from the seconds field, here 4. The ring shows the share that is
    // left, such as 3 / 4 = 0.75.
    countdown.CountDown(Noting("done"), 0);
    // 115 frames end just before the fourth second is over. The 1 is shown for a full second, and
    // only then does the callback come.
    EXPECT_THAT(Watch(115, look), ElementsAre("4@1", "3@0.75", "2@0.5", "1@0.25"));
    EXPECT_EQ(TakeNotes(), "");
    Step(15);
    EXPECT_EQ(TakeNotes(), "done");

    // The callback starts the next countdown. The finished one must be cleared before it is
    // called, or it would wipe out the new run.
    countdown.CountDown([&] { countdown.CountDown(Noting("again"), 1); }, 2);
    EXPECT_THAT(Watch(200, look), ElementsAre("2@1", "1@0.5", "1@1"));
    EXPECT_EQ(TakeNotes(), "again");
    EXPECT_EQ(Pending(), 0);
}

TEST_F(Labels, ACountdownStopsSilentlyAndCountsOnWhileHidden) {
    auto& countdown = LoadLabel<RyImageCountDown>("", R"("RyImageCountDown": {})");
    countdown.CountDown(Noting("done"), 2);
    Step();
    countdown.CountDownStop();
    // Stopping leaves the number as it was. The callback is dropped too, as the next notes do not
    // contain it.
    EXPECT_THAT(Watch(100, Shown), ElementsAre("2"));

    countdown.CountDown(Noting("hidden"), 2);
    Step();
    // Hiding the object or disabling the component does not pause a countdown. Only stopping,
    // replacing or destroying it does.
    countdown.Owner().SetActive(false);
    const Text& text = *countdown.GetComponent<Text>();
    EXPECT_THAT(Watch(100, [&] { return text.GetText(); }), ElementsAre("2", "1"));
    EXPECT_EQ(TakeNotes(), "hidden");
    countdown.SetEnabled(false);
    countdown.CountDown(Noting("switched off"), 1);
    Step(40);
    EXPECT_EQ(TakeNotes(), "switched off");

    // Neither the argument nor the field gives a positive length now, and the callback must still
    // come.
    countdown.seconds = -1;
    countdown.CountDown(Noting("at-once"), 0);
    Step(100);
    EXPECT_EQ(TakeNotes(), "at-once");

    countdown.CountDown(Noting("destroyed"), 2);
    DestroyNow(countdown.Owner());
    Step(100);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(Labels, TheTypewriterRevealsWholeCharactersAtOneASecondAtLeast) {
    auto& writer = LoadLabel<RyTypewriterEffect>("aé中", R"("RyTypewriterEffect": {})");
    writer.OnEffectStart = Noting("start");
    // A failing listener must not break off the typing: the end is still reported.
    writer.customEvt.AddListener([] { throw std::runtime_error("a listener fails"); });
    writer.OnEffectEnd = Noting("end");
    // No speed is set, so one character a second is used. The last two take more than one byte
    // each, and cutting between bytes would show broken text.
    EXPECT_THAT(Watch(100, Shown), ElementsAre("", "a", "aé", "aé中"));
    EXPECT_EQ(TakeNotes(), "start");
    Step(25);
    EXPECT_EQ(TakeNotes(), "end");
}

TEST_F(Labels, TheTypewriterIsSilentBeforeALineBreakAndCanBeRestarted) {
    auto& writer =
        LoadLabel<RyTypewriterEffect>(R"(中b\nc)", R"("RyTypewriterEffect": {"charsPerSecond": 10})");
    writer.OnUpDate = [this] { Note("[" + Shown() + "]"); };
    writer.OnEffectEnd = Noting("end");
    Step(13);
    // Four characters at ten a second take 12 frames. The update for b is left out because a line
    // break comes next, and the last character is reported as the end instead of an update.
    EXPECT_EQ(TakeNotes(), "[中] [中b\n] end");
    EXPECT_EQ(Shown(), "中b\nc");

    Get<Text>("Label").SetText("xy");
    // Starting again reads the text that the label holds now, not the one from the first run.
    writer.OnStart();
    Step(13);
    EXPECT_EQ(TakeNotes(), "[x] end");
}

TEST_F(Labels, ANumberIsCountedInStepsAndANewCountReplacesTheOld) {
    auto& counter = LoadLabel<RyTextChange>("", R"("RyTextChange": {"changeSpeed": 4, "changeTime": 0.1})");
    counter.UpdateTextValue(0, 1000, Noting("replaced"));
    counter.UpdateTextValue(100, 0, [&] { counter.UpdateTextValue(0, 8, Noting("chained")); });
    // Four steps from 100 to 0 change the number by 25, then four from 0 to 8 change it by 2. The
    // first count never appears, and its callback is dropped.
    EXPECT_THAT(Watch(40, Shown), ElementsAre("75", "50", "25", "0", "2", "4", "6", "8"));
    EXPECT_EQ(TakeNotes(), "chained");

    // The distance between these limits does not fit into 32 bits, so it has to be computed in a
    // wider type.
    counter.UpdateTextValue(INT32_MIN, INT32_MAX, Noting("hidden"));
    // Disabling jumps to the final number but does not run the callback.
    counter.SetEnabled(false);
    EXPECT_EQ(Shown(), "2147483647");

    counter.SetEnabled(true);
    // With no steps to divide the distance by, the target is shown and reported immediately.
    counter.changeSpeed = 0;
    counter.UpdateTextValue(0, 7, Noting("at-once"));
    EXPECT_EQ(Shown(), "7");
    EXPECT_EQ(TakeNotes(), "at-once");
}

TEST(ColorSymbols, BecomeTags) {
    // A symbol is a hash and a known capital letter, and its colour lasts until the next symbol or
    // the end. In the last row #x and #g are unknown and stay as text, as does the hash before #B.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"ab#Gcd#Rxy", "ab<color=#4eff00>cd</color><color=#e83828>xy</color>"},
        {"#Ya#Yb", "<color=#fcff00>a</color><color=#fcff00>b</color>"},
        {"中#U", "中<color=#41220e></color>"},
        {"#x#g##B#", "#x#g#<color=#00e4ff>#</color>"}};
    for (const auto& [origin, fixed] : cases) EXPECT_EQ(TextExtention::Fix({}, origin), fixed);
    EXPECT_FALSE(TextExtention::IsColorSymbol("#Gx"));
    EXPECT_EQ(TextExtention::GetColorSymbol("#Q"), "#ffffff");
}

class Flipbooks : public WidgetTest {
protected:
    RyFrameImg& LoadFrames(const std::string& fields) {
        // The fields are appended after a comma, so at least one must be given for the JSON to
        // stay valid.
        LoadCanvas(Box("Film",
                       R"("Image": {}, "RyFrameImg": {"sprites": ["sprites/ui/bar.svg", "sprites/ui/pill.svg",
                                   "sprites/ui/ring.svg"], "fps": 10, )" +
                           fields + "}"));
        return Get<RyFrameImg>("Film");
    }

    static std::string Frame() { return Get<Image>("Film").GetSprite()->Name(); }
};

TEST_F(Flipbooks, OnePassEndsOnTheFirstSprite) {
    LoadFrames(R"("playOnAwake": true, "playOnce": true)");
    // At ten sprites a second one lasts 3 frames. The pass is over long before frame 60, and the
    // sprite no longer changes.
    EXPECT_THAT(Watch(60, Frame), ElementsAre("bar", "pill", "ring", "bar"));
}

TEST_F(Flipbooks, ALoopNeedsSettingUpAndBearsHavingNoSpritesOrSpeed) {
    RyFrameImg& film = LoadFrames(R"("playOnce": false)");
    film.Play();
    // Play has no effect before SetUp when the film does not start by itself.
    EXPECT_THAT(Watch(20, Frame), ElementsAre("bar"));
    film.SetUp();
    EXPECT_THAT(Watch(14, Frame), ElementsAre("bar", "pill", "ring", "bar", "pill"));
    film.Pause();
    EXPECT_THAT(Watch(20, Frame), ElementsAre("pill"));
    film.Stop();
    film.Play();
    // A speed of 0 must hold the sprite rather than divide by zero, and an emptied list must leave
    // the last sprite in place.
    film.fps = 0;
    EXPECT_THAT(Watch(20, Frame), ElementsAre("bar"));
    film.fps = 10;
    film.sprites.clear();
    EXPECT_THAT(Watch(20, Frame), ElementsAre("bar"));
}

TEST_F(Flipbooks, DotsAppearInTurn) {
    LoadCanvas(Box("Dots", R"("RyObjLoopShow": {"objTab": ["A", "B", "C"]})", 0,
                   Box("A", "") + "," + Box("B", "") + "," + Box("C", "")));
    RyObjLoopShow& dots = Get<RyObjLoopShow>("Dots");
    const auto shown = [&] {
        return std::ranges::count_if(dots.objTab, [](auto dot) { return dot->ActiveSelf(); });
    };
    dots.StartPlayImg();
    EXPECT_THAT(Watch(14, shown), ElementsAre(1));
    // A dot is added about every 15 frames. After the third the row starts over with one.
    EXPECT_THAT(Watch(31, shown), ElementsAre(2, 3, 1));
    dots.loopTimes = 0;
    EXPECT_THAT(Watch(30, shown), ElementsAre(1));
    // Stopping shows the whole row again, whichever dots were visible.
    dots.StopPlayImg();
    EXPECT_EQ(shown(), 3);
}

}  // namespace
