/*
 * Checks how the sound manager starts, stops and pools effects, plays music, and reacts to pause
 * events, and how the coin loop is kept going. The tests run in the started game, because the
 * clips come from its package. Each starts or stops sounds by name or id, lets time pass if
 * needed, and compares the names of the clips that are left.
 */
#include "gameplay/sound/sound_mgr.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/core/event_buses.h"
#include "gameplay/characters/coin_sound.h"
#include "started_game.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Sounds : public StartedGame {
protected:
    // Several tests would pass or fail for the wrong reason if effects were off at the start.
    Sounds() { sound.SetSoundEffect(true); }

    /// The clips of the effects that play, in the order they started.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const Ref<AudioSource>& source : sound.Owner().GetComponentsInChildren<AudioSource>()) {
            // The source on the manager's own object is the one for music; effects play on objects
            // below it.
            if (&source->Owner() != &sound.Owner()) names.push_back(source->Clip()->Name());
        }
        return names;
    }

    // The base class has started the services by the time this is initialised, and the
    // constructor's body uses it right after.
    SoundMgr& sound = *SoundMgr::Instance();
};

TEST_F(Sounds, NoEffectStartsWhileTheyAreSwitchedOffOrWithoutAClip) {
    sound.PlayAudio("click", 1, true);
    EXPECT_FALSE(sound.PlayAudio(SoundMgr::Clip(), 1, false));
    // Switching off keeps new effects from starting, but the loop that already plays goes on.
    sound.SetSoundEffect(false);
    EXPECT_FALSE(sound.PlayAudio("chop", 1, false));
    EXPECT_FALSE(sound.PlayAudioOnly(1, "chop", 1, false));
    EXPECT_THAT(Playing(), ElementsAre("click"));
}

TEST_F(Sounds, AMissingClipWarnsAndItsObjectGoesBackAtOnce) {
    // Drops the warnings from starting the game, so that the next check sees only its own.
    console.Take(ConsoleLevel::Warning);
    // The call still returns an object, but one that is already inactive.
    EXPECT_FALSE(sound.PlayAudio("nothing", 1, false)->ActiveSelf());
    EXPECT_THAT(console.Take(ConsoleLevel::Warning), ElementsAre("声音文件 nothing 未找到"));

    sound.PreloadMusic("nothing");
    console.Take(ConsoleLevel::Info);
    EXPECT_FALSE(sound.GetClip("nothing"));
    EXPECT_THAT(console.Take(ConsoleLevel::Info), IsEmpty());
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("could not load res nothing from Audio",
                                                     "could not load res nothing from Audio"));
}

TEST_F(Sounds, AnEffectEndsWithItsClipAndAnEarlyStopSparesTheObjectsNextSound) {
    const SoundMgr::Sound first = sound.PlayAudio("click", 1, false);
    sound.StopAudio("click");
    // The stopped object is used again for "chop". The end planned for its first clip must not cut
    // this loop off, while the second "click" has to end within the second.
    EXPECT_EQ(sound.PlayAudio("chop", 1, true), first);
    sound.PlayAudio("click", 1, false);
    StepSeconds(1);
    EXPECT_THAT(Playing(), ElementsAre("chop"));
}

TEST_F(Sounds, StoppingAClipStopsAllOfItButThoseWithAnId) {
    for (const char* name : {"click", "click", "click", "chop"}) sound.PlayAudio(name, 1, true);
    // Sounds with an id are ended through that id, so this one outlives the stop by name.
    sound.PlayAudioOnly(7, "click", 1, true);
    sound.StopAudio("click");
    EXPECT_THAT(Playing(), ElementsAre("chop", "click"));
}

TEST_F(Sounds, AnIdKeepsOneLoopAndClearingEndsEverything) {
    sound.PlayAudioOnly(1, "click", 1, true);
    // A loop replaces the one that has the same id, while the two single hits below share an id
    // and both play.
    sound.PlayAudioOnly(1, "chop", 1, true);
    sound.PlayAudioOnly(2, "hit", 1, false);
    sound.PlayAudioOnly(2, "hit", 1, false);
    EXPECT_THAT(Playing(), ElementsAre("chop", "hit", "hit"));
    sound.RemoveAudioByid(1);
    EXPECT_THAT(Playing(), ElementsAre("hit", "hit"));
    sound.ClearSoundEffect();
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(Sounds, PauseSilencesAndResumeGivesFullVolume) {
    const Ref<AudioSource> source = sound.PlayAudio("chop", 0.5f, true)->GetComponent<AudioSource>();
    Zol::MainCtxEvtManager::PubEvt("pauseSound");
    EXPECT_EQ(source->Volume(), 0);
    Zol::MainCtxEvtManager::PubEvt("resumeSound");
    // The volume comes back as 1, not as the 0.5 that the sound was started with.
    EXPECT_EQ(source->Volume(), 1);
}

TEST_F(Sounds, MusicThatIsPlayingIsNotStartedAgain) {
    const AudioSource& music = *sound.GetComponent<AudioSource>();
    const float length = sound.GetClip("win")->Length();
    // The two waits add up to 1.2 lengths. If the second call had started the music again, it
    // would still be playing, with 0.4 of its length left.
    for (int half = 0; half < 2; ++half) {
        sound.PlayBackgroundMusic(false, "win");
        StepSeconds(length * 0.6f);
    }
    EXPECT_FALSE(music.IsPlaying());
    sound.PlayBackgroundMusic(true, "win");
    // Music is switched off by muting, so it keeps running.
    sound.SetBackgroundEffect(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Mute());
}

TEST_F(Sounds, TheCoinLoopIsExtendedRatherThanDoubledAndRunsOutByItself) {
    CoinSound coins;
    // The second check comes at 0.6 s, when the first coin's half second is over, so the loop
    // still plays only because the second coin extended it.
    for (int coin = 0; coin < 2; ++coin) {
        coins.PlayFor(sound.GetClip("coin_loop"), 1, 0.5f);
        StepSeconds(0.3f);
        coins.StopIfDue();
    }
    // From here on nobody calls StopIfDue, so the loop has to end by itself.
    coins.RunOut();
    EXPECT_THAT(Playing(), ElementsAre("coin_loop"));
    StepSeconds(0.3f);
    EXPECT_THAT(Playing(), IsEmpty());
}

}  // namespace
