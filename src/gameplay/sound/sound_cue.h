#pragma once

#include "engine/scene/component.h"

namespace engine {
class AudioClip;
}

/// Plays a sound effect when the game shows or hides its object, which is how templates give effects, falling
/// trees and crumbling buildings a voice. It goes through `SoundMgr`, and so obeys the effects switch.
class SoundCue : public engine::Component {
public:
    enum class Moment { Shown, Hidden };

    static void Describe(engine::TypeBuilder<SoundCue>& type);

    engine::Shared<engine::AudioClip> clip;
    float volume = 1;
    Moment when = Moment::Shown;

private:
    void AfterFrame() override;
    void WhenDisabled() override;
    void Play() const;

    /// An object counts as shown once it lasts to the end of a frame: pools and set-up code only flick it on.
    bool m_shown = false;
};

void Describe(engine::EnumBuilder<SoundCue::Moment>& type);
