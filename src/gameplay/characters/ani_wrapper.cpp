/*
 * Plays animations by name, remembers the last one asked for and calls back once when it has run
 * through. Requests pass through `Accept`, and `EveryFrame` watches for the end.
 */
#include "gameplay/characters/ani_wrapper.h"

#include "engine/motion/animator.h"

using namespace engine;

void AniWrapper::WhenAwake() {
    m_animator = GetComponent<Animator>();
}

bool AniWrapper::Accept(std::string_view aniName, Callback onComplete) {
    // Without an animator nothing is recorded, and the callback is dropped uncalled.
    if (!m_animator) return false;
    m_curAniName = aniName;
    // A new request replaces a callback still waiting, which then never runs.
    m_complteAni = std::move(onComplete);
    return true;
}

void AniWrapper::Play(std::string_view aniName, Callback onComplete) {
    if (Accept(aniName, std::move(onComplete))) m_animator->Play(m_curAniName);
}

void AniWrapper::Play(std::string_view aniName, float normalizedTime, Callback onComplete) {
    if (Accept(aniName, std::move(onComplete))) m_animator->Play(m_curAniName, normalizedTime);
}

void AniWrapper::CrossFade(std::string_view aniName, float normalizedTransitionDuration,
                           Callback onComplete) {
    if (Accept(aniName, std::move(onComplete)))
        m_animator->CrossFade(m_curAniName, normalizedTransitionDuration);
}

void AniWrapper::CrossFade(std::string_view aniName, float normalizedTransitionDuration, float normalizedTime,
                           Callback onComplete) {
    if (!Accept(aniName, std::move(onComplete))) return;
    m_animator->CrossFade(m_curAniName, normalizedTransitionDuration, normalizedTime);
}

void AniWrapper::StopPlayAni() {
    if (m_animator) m_animator->SetSpeed(0);
}

void AniWrapper::EveryFrame() {
    if (!m_complteAni || !m_animator) return;
    const AnimatorState state = m_animator->CurrentState();
    // The name is compared because another state may still be current. The callback is cleared
    // before it runs, so it can start an animation with a callback of its own.
    if (state.normalizedTime >= 1 && state.name == m_curAniName) std::exchange(m_complteAni, nullptr)();
}
