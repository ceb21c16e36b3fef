#pragma once

#include <string>
#include <vector>

#include "engine/motion/skeleton_animation.h"

/// Base of the components that edit something against a skeleton's animations. In edit mode it holds the
/// skeleton, every frame, at a chosen point of a chosen animation.
class BaseEdit : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BaseEdit>& type);

    /// That of its own object, unless the file names another.
    const engine::Ref<engine::SkeletonAnimation>& Target() const { return _target; }
    bool DisableEdit() const { return 禁用编辑模式; }
    void SetDisableEdit(bool disable) { 禁用编辑模式 = disable; }

    /// Does what is due `time` seconds into the animation.
    virtual void LocalStep(float time) = 0;
    /// Called in preview mode, after the skeleton has been posed.
    virtual void LocalUpdate() = 0;

    float 动画进度 = 0;                            ///< The progress to pose, in 0..1.
    int 序列化id = 0;                              ///< The skill that recorded events belong to.
    std::vector<std::string> 全部动画名_不可修改;  ///< The skeleton's animations, listed anew when it wakes.
    int 当前播放的动画id = 0;                      ///< Which of those to pose.
    bool 预览模式 = false;                         ///< Preview mode: what is due at the pose also happens.
    float 预览动画进度 = 0;                        ///< The progress to pose in preview mode.
    bool 调试模式 = false;                         ///< Debug drawing, for a scene editor.

    // What was posed last.
    float _curTime = 0;
    float _curNormalizeTime = 0;
    float curAniDuration = 0;
    int _curPreviewIndex = -1;  ///< For a scene editor.

protected:
    void WhenAwake() override;

private:
    void EveryFrame() override;

    engine::Ref<engine::SkeletonAnimation> _target;
    bool 禁用编辑模式 = false;  ///< Playback mode.
};
