/*
 * Plays animations by name and keeps the skill timeline in step with them. Each frame it passes
 * the track time to the skill component and, when the clip has changed, loads the timeline bound
 * to the new clip or clears the old one. The skeleton itself belongs to the skill component, which
 * must therefore have a target before anything is played, paused or resumed.
 */
#include "gameplay/skills/animator_wrapper.h"

#include <utility>

#include "engine/core/reflection.h"
#include "gameplay/skills/skill_event_edit.h"

using namespace engine;

void AnimatorWrapper::Describe(TypeBuilder<AnimatorWrapper>& type) {
    type.Base<Component>()
        .Field("anisEvtDic", &AnimatorWrapper::m_anisEvtDic)
        .Field("skillEventEdit", &AnimatorWrapper::m_skillEventEdit)
        .Field("debugMode", &AnimatorWrapper::debugMode)
        .Method("Pause", &AnimatorWrapper::Pause)
        .Method("Resume", &AnimatorWrapper::Resume);
}

void AnimatorWrapper::PlayAni(const std::string& aniName, bool isLoop) {
    m_curAniName = aniName;
    Skeleton().SetToSetupPose();
    Skeleton().ClearTracks();
    m_skillEventEdit->ResetTrigger();
    Skeleton().SetAnimation(0, aniName, isLoop);
}

void AnimatorWrapper::Pause() {
    Skeleton().timeScale = 0;
}

void AnimatorWrapper::Resume() {
    Skeleton().timeScale = 1;
}

void AnimatorWrapper::BindAniToEvt(const std::string& aniName, int id) {
    if (id != 0) m_anisEvtDic[aniName] = id;
}

bool AnimatorWrapper::IsPlaying() const {
    // The order matters: the first two checks guard the dereferences made to reach the skeleton.
    return m_skillEventEdit && m_skillEventEdit->Target() && Skeleton().Current(0);
}

void AnimatorWrapper::WhenAwake() {
    m_skillEventEdit = GetComponent<SkillEventEdit>();
}

void AnimatorWrapper::WhenStarted() {
    m_skillEventEdit->SetDisableEdit(true);
}

void AnimatorWrapper::AfterFrame() {
    if (!IsPlaying()) return;
    const AnimationClip& animation = Skeleton().Current(0)->Animation();
    m_skillEventEdit->LocalStep(Skeleton().Current(0)->TrackTime());
    // Stores the new clip and compares it with the previous one, so a timeline is loaded once per
    // change. A binding altered while its clip is playing waits until the clip changes.
    if (std::exchange(m_preState, &animation) == &animation) return;

    if (const auto bound = m_anisEvtDic.find(animation.name); bound != m_anisEvtDic.end()) {
        m_skillEventEdit->ReadEvtFromFile(bound->second);
    } else {
        m_skillEventEdit->ClearTimeline();
    }
}

SkeletonAnimation& AnimatorWrapper::Skeleton() const {
    return *m_skillEventEdit->Target();
}
