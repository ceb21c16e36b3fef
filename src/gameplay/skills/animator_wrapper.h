#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/component.h"

class SkillEventEdit;

namespace engine {
struct AnimationClip;
class SkeletonAnimation;
}  // namespace engine

/// Plays a skeleton's animations by name, and steps the timeline of the skill that each is bound to. It needs
/// a `SkillEventEdit` on its object, which it puts into playback mode.
class AnimatorWrapper final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AnimatorWrapper>& type);

    /// Starts from the set-up pose. The skill's events fire once, also when the animation loops.
    void PlayAni(const std::string& aniName, bool isLoop);
    void Pause();
    void Resume();
    /// Replaces an earlier binding of that name. The id 0 changes nothing.
    void BindAniToEvt(const std::string& aniName, int id);
    /// True from `PlayAni` on, even after the animation's end.
    bool IsPlaying() const;
    /// The animation last played.
    const std::string& CurAniName() const { return m_curAniName; }

    bool debugMode = false;  ///< For a scene editor.

private:
    void WhenAwake() override;
    void WhenStarted() override;
    void AfterFrame() override;

    engine::SkeletonAnimation& Skeleton() const;

    std::map<std::string, int, std::less<>> m_anisEvtDic;
    engine::Ref<SkillEventEdit> m_skillEventEdit;
    const engine::AnimationClip* m_preState = nullptr;  ///< The animation whose timeline was last asked for.
    std::string m_curAniName;
};
