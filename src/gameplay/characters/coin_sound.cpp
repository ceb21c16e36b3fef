/*
 * Holds one looping clip and one stop time. PlayFor sets that time anew, and the loop ends when
 * StopIfDue finds it passed or when the delayed call from RunOut fires.
 */
#include "gameplay/characters/coin_sound.h"

#include "engine/core/time.h"
#include "gameplay/sound/sound_mgr.h"

using namespace engine;

namespace {

constexpr float kShortestWait = 0.001f;

}  // namespace

void CoinSound::PlayFor(const Shared<AudioClip>& clip, float volume, float duration) {
    // A delayed stop left by RunOut would cut the renewed loop off at the old time.
    m_tween.Kill();
    m_audioStopTime = Time::Now() + duration;
    if (m_playing || !clip) return;
    m_playing = clip;
    SoundMgr::Instance()->PlayAudio(clip, volume, true);
}

void CoinSound::StopIfDue() {
    if (Time::Now() >= m_audioStopTime) Stop();
}

void CoinSound::RunOut() {
    const float left = m_audioStopTime - Time::Now();
    if (!m_playing || left <= kShortestWait) return Stop();
    m_tween.Kill();
    m_tween = Tweens::DelayedCall(left, [this] { Stop(); }).SetTarget(this);
}

void CoinSound::Stop() {
    m_tween.Kill();
    if (const auto sound = SoundMgr::Registered(); sound && m_playing) sound->StopAudio(m_playing);
    m_playing.reset();
}
