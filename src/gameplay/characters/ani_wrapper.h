#pragma once

#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

/// Plays the states of the animator beside it, and calls back once when the state last asked for has run
/// through one cycle. Each request replaces the callback of the one before. Without an animator it does
/// nothing.
class AniWrapper : public engine::Component {
public:
    using Callback = engine::Delegate<void()>;

    void Play(std::string_view aniName, Callback onComplete = {});
    void Play(std::string_view aniName, float normalizedTime, Callback onComplete = {});
    void CrossFade(std::string_view aniName, float normalizedTransitionDuration, Callback onComplete = {});
    void CrossFade(std::string_view aniName, float normalizedTransitionDuration, float normalizedTime,
                   Callback onComplete = {});
    /// Sets the animator's speed to 0.
    void StopPlayAni();

    /// The state last asked for; empty at first.
    const std::string& GetCurAniName() const { return m_curAniName; }

private:
    void WhenAwake() override;
    void EveryFrame() override;

    /// Notes a request, and answers whether there is an animator to pass it to.
    bool Accept(std::string_view aniName, Callback onComplete);

    engine::Ref<engine::Animator> m_animator;
    Callback m_complteAni;
    std::string m_curAniName;
};
