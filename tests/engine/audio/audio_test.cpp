/*
 * Checks how sound recipes become samples and how sources play them. Clips are made from short
 * JSON layers and then measured: Between cuts out a stretch of time, Frequency and Peak tell its
 * pitch and loudness. The later tests play clips through sources, first without a device, where
 * playing is a matter of time alone, and then into a file that takes the place of the speakers.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_types.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "support/scratch_folder.h"
#include "support/world_test.h"

namespace engine {
namespace {

using Samples = std::span<const int16_t>;

// Times are in seconds, and the stretch must lie within the clip, as subspan does not check its
// range.
Samples Between(const AudioClip& clip, double from, double to) {
    return clip.Samples().subspan(std::lround(from * AudioClip::kSampleRate),
                                  std::lround((to - from) * AudioClip::kSampleRate));
}

// Counts how often the wave rises through zero, once a period. A 440 Hz tone rises 352 times in
// 0.8 seconds, and one rise more or less shifts the result by 1.25 Hz, which the callers'
// tolerances allow for.
double Frequency(Samples samples) {
    int rises = 0;
    for (size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
    return rises * static_cast<double>(AudioClip::kSampleRate) / static_cast<double>(samples.size());
}

// 1 is full scale. The negation is done in int, so the lowest sample, -32768, does not overflow.
// `samples` must not be empty, since both iterators are read.
double Peak(Samples samples) {
    const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
    return std::max<int>(-*lowest, *highest) / 32767.0;
}

class AudioTest : public support::WorldTest {
protected:
    AudioTest() { RegisterAudioTypes(); }

    // Recipes and packed clips both come in under the same name, so the decoder has to tell them
    // apart by their bytes.
    Shared<AudioClip> Decode(ByteView bytes) {
        return std::dynamic_pointer_cast<AudioClip>(DecodeResource({"test.sound.json", bytes, resolver}));
    }
    // `members` replaces the default length, so a caller that passes it has to give a length too.
    Shared<AudioClip> Make(std::string_view layers, std::string_view members = R"("length": 1)") {
        return Decode(AsBytes(fmt::format(R"({{"version": 1, {}, "layers": [{}]}})", members, layers)));
    }
    static AudioSource& MakeSource(const Shared<AudioClip>& clip) {
        AudioSource& source = SceneObject::Create("Source").AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }
};

// With steps of 0.5 seconds, A4 sounds from 0 and "-" holds it until 1, "|" takes no time, "." is
// silent until 1.5, C#6 follows, made softer by "?", and Bb2 fills the rest up to 2.5. The
// stretches measured keep clear of the changes between notes.
TEST_F(AudioTest, NotesSoundAtTheirPitchTimeAndLoudness) {
    for (const char* wave : {"Sine", "Triangle", "Saw", "Square"}) {
        const auto clip =
            Make(fmt::format(R"({{"wave": "{}", "step": 0.5, "notes": ["A4 - | .", "C#6? Bb2"]}})", wave),
                 R"("length": 2.5)");
        EXPECT_EQ(clip->Length(), 2.5f);
        EXPECT_NEAR(Frequency(Between(*clip, 0.1, 0.9)), 440, 2);
        EXPECT_NEAR(Peak(Between(*clip, 0.1, 0.9)), 0.5, 0.15);
        EXPECT_EQ(Peak(Between(*clip, 1.05, 1.45)), 0);
        EXPECT_NEAR(Frequency(Between(*clip, 1.55, 1.95)), 1108.7, 3);
        EXPECT_LT(Peak(Between(*clip, 1.55, 1.95)), 0.3);
        EXPECT_NEAR(Frequency(Between(*clip, 2.05, 2.45)), 116.5, 3);
    }
}

TEST_F(AudioTest, SweepsFiltersAndEchoesShapeTheSound) {
    // A sweep of 12 semitones is an octave, from 440 to 880 Hz, and is over after 0.2 seconds.
    EXPECT_NEAR(Frequency(Between(*Make(R"({"step": 1, "sweep": [12, 0.2]})"), 0.4, 0.9)), 880, 3);
    EXPECT_LT(Frequency(Make(R"({"wave": "Noise", "step": 1, "lowPass": [300]})")->Samples()), 500);
    EXPECT_GT(Frequency(Make(R"({"wave": "Noise", "step": 1, "highPass": [10000]})")->Samples()), 14000);
    // The echo returns every 0.3 seconds at half strength, so a note of 0.5 comes back as 0.25 and
    // at 0.6 as 0.125.
    EXPECT_NEAR(Peak(Between(*Make(R"({"echo": [0.3, 0.5]})"), 0.6, 0.7)), 0.125, 0.005);
}

// The note runs from 0.9 to 1.2 in a clip of one second, so its last 0.2 seconds are mixed into
// the start.
TEST_F(AudioTest, TheTailOfALoopIsHeardAtItsStart) {
    const auto clip = Make(R"({"start": 0.9, "step": 0.3})", R"("length": 1, "loop": true)");
    EXPECT_NEAR(Peak(Between(*clip, 0, 0.1)), 0.5, 0.01);
    EXPECT_EQ(Peak(Between(*clip, 0.3, 0.8)), 0);
}

TEST_F(AudioTest, ThePackedFormHoldsTheSameSamplesAndIsRefusedWhenCutShort) {
    const ByteView recipe = AsBytes(R"({"version": 1, "length": 0.1, "layers": [{"wave": "Noise"}]})");
    const Bytes packed = AudioClip::Format().bake({"test.sound.json", recipe, resolver});
    // Equal samples also mean that noise comes out the same whenever a recipe is decoded.
    EXPECT_TRUE(std::ranges::equal(Decode(packed)->Samples(), Decode(recipe)->Samples()));
    for (const size_t size : {size_t{4}, size_t{44}, size_t{45}, packed.size() - 1}) {
        EXPECT_THROW(Decode(ByteView(packed).first(size)), ContentError);
    }
}

TEST_F(AudioTest, RefusesRecipesThatMakeNoSense) {
    for (const char* layer :
         {R"({"notes": ["H4"]})", R"({"notes": ["C"]})", R"({"notes": ["C4++E4"]})", R"({"start": 2})",
          R"({"step": 0})", R"({"echo": [0.1, 1]})", R"({"lowPass": [30000]})", R"({"repeat": -1})"}) {
        EXPECT_THROW(Make(layer), ContentError) << layer;
    }
}

TEST_F(AudioTest, TheGamesSoundsAreAudibleKeepHeadroomAndEndOrLoopWithoutAClick) {
    for (const auto& file : std::filesystem::directory_iterator(support::SourceFolder() / "content/sounds")) {
        if (!file.path().string().ends_with(".sound.json")) continue;
        SCOPED_TRACE(file.path().filename());
        const Shared<AudioClip> clip = Decode(ReadFile(file.path()));
        const Samples samples = clip->Samples();
        EXPECT_THAT(Peak(samples), testing::AllOf(testing::Gt(0.2), testing::Lt(0.8)));
        // The last sample is followed by silence or by the first one again, and a large jump there
        // would be heard as a click.
        EXPECT_LT(std::abs(samples.front() - samples.back()), 500);
    }
}

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthOfRealTimeWithoutADevice) {
    AudioSource& source = MakeSource(Make("{}"));
    // With game time stopped, the source can reach its end only by real time. One second lies
    // between 29 and 31 steps.
    Time::SetScale(0);
    source.Play();
    Step(29);
    EXPECT_TRUE(source.IsPlaying());
    Step(2);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    Step(100);
    EXPECT_TRUE(source.IsPlaying());
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, AMissingDeviceIsNoError) {
    setenv("SDL_AUDIODRIVER", "none such", 1);
    EXPECT_FALSE(AudioDevice::Current().Open());
    AudioSource& source = MakeSource(Make("{}"));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, TheDeviceGetsTheSumOfWhatIsAudible) {
    // SDL's disk driver writes the mixed sound to the named file. Both variables must be set
    // before Open, which reads them.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "heard.raw", 1);
    ASSERT_TRUE(AudioDevice::Current().Open());
    const auto hum = std::make_shared<AudioClip>(std::vector<int16_t>(100, 8000));
    const auto playLoop = [&](float volume, bool mute) -> AudioSource& {
        AudioSource& source = MakeSource(hum);
        source.SetLoop(true);
        source.SetVolume(volume);
        source.SetMute(mute);
        source.Play();
        return source;
    };
    const auto waitToHear = [this](int16_t level) {
        // The last two bytes are the newest sample. The file is opened anew at each look because
        // the device keeps adding to it, and `last` stays 0 while there is nothing to read.
        StepUntil([level] {
            int16_t last = 0;
            std::ifstream("heard.raw", std::ios::binary)
                .seekg(-2, std::ios::end)
                .read(reinterpret_cast<char*>(&last), 2);
            return last == level;
        });
    };
    // The clip is a constant 8000, so levels simply add up: 8000 with the soft source muted, 2000
    // more at volume 0.25, and 2000 alone once the loud one is destroyed.
    AudioSource& loud = playLoop(1, false);
    AudioSource& soft = playLoop(0.25f, true);
    waitToHear(8000);
    soft.SetMute(false);
    waitToHear(10000);
    DestroyNow(loud.Owner());
    waitToHear(2000);
    Notices::PauseChanged(true);
    waitToHear(0);
}

}  // namespace
}  // namespace engine
