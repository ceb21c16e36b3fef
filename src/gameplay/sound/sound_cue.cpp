/*
 * Plays its clip once each time its object is shown or hidden, as `when` chooses; `m_shown`
 * carries the state from the end of a frame to the disabling.
 */
#include "gameplay/sound/sound_cue.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection.h"
#include "gameplay/sound/sound_mgr.h"

void Describe(engine::EnumBuilder<SoundCue::Moment>& type) {
    type.Member("Shown", SoundCue::Moment::Shown).Member("Hidden", SoundCue::Moment::Hidden);
}

void SoundCue::Describe(engine::TypeBuilder<SoundCue>& type) {
    type.Base<Component>()
        .Field("clip", &SoundCue::clip)
        .Field("volume", &SoundCue::volume)
        .Field("when", &SoundCue::when);
}

void SoundCue::AfterFrame() {
    if (!std::exchange(m_shown, true) && when == Moment::Shown) Play();
}

void SoundCue::WhenDisabled() {
    // The object's own switch must be off, so disabling only the component makes no sound.
    const bool hidden = std::exchange(m_shown, false) && !Owner().ActiveSelf();
    if (hidden && when == Moment::Hidden) Play();
}

void SoundCue::Play() const {
    SoundMgr::Instance()->PlayAudio(clip, volume, false);
}
