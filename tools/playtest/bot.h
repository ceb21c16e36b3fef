#pragma once

#include "playtest/finger.h"

class AICharacter;

namespace playtest {

/// A player who looks at the live scene and acts by touches only. This one taps through the screens, starts
/// each level, and then does nothing.
class Bot {
public:
    virtual ~Bot() = default;

    /// Once before each frame.
    void Act();

protected:
    /// A frame of a level that is under way.
    virtual void Play(const AICharacter& /*player*/) { m_finger.Lift(); }

    Finger m_finger;

private:
    /// Taps the button that leads on, or else the field, to start a level that waits.
    void TapOn();

    int m_framesWaited = 0;
};

}  // namespace playtest
