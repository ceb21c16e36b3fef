/*
 * Poses a skeleton at a chosen point of a chosen animation instead of letting it play. The clip
 * names are collected on awakening, and each frame the selected index and progress are turned into
 * a time and applied, unless editing is disabled.
 */
#include "gameplay/skills/base_edit.h"

#include "engine/core/reflection.h"

using namespace engine;

void BaseEdit::Describe(TypeBuilder<BaseEdit>& type) {
    type.Base<Component>()
        .Field("动画进度", &BaseEdit::动画进度)
        .Field("_target", &BaseEdit::_target)
        .Field("序列化id", &BaseEdit::序列化id)
        .Field("全部动画名_不可修改", &BaseEdit::全部动画名_不可修改)
        .Field("当前播放的动画id", &BaseEdit::当前播放的动画id)
        .Field("_curTime", &BaseEdit::_curTime)
        .Field("_curNormalizeTime", &BaseEdit::_curNormalizeTime)
        .Field("curAniDuration", &BaseEdit::curAniDuration)
        .Field("_curPreviewIndex", &BaseEdit::_curPreviewIndex)
        .Field("预览模式", &BaseEdit::预览模式)
        .Field("预览动画进度", &BaseEdit::预览动画进度)
        .Field("禁用编辑模式", &BaseEdit::禁用编辑模式)
        .Field("调试模式", &BaseEdit::调试模式);
}

void BaseEdit::WhenAwake() {
    if (!_target) _target = GetComponent<SkeletonAnimation>();
    if (!_target || !_target->SkeletonData()) return;
    全部动画名_不可修改.clear();
    for (const AnimationClip& clip : _target->SkeletonData()->Clips())
        全部动画名_不可修改.push_back(clip.name);
}

void BaseEdit::EveryFrame() {
    const std::vector<std::string>& names = 全部动画名_不可修改;
    if (DisableEdit() || names.empty() || !_target) return;
    // An index outside the list falls back to the first clip, and the field itself is corrected.
    if (当前播放的动画id < 0 || 当前播放的动画id >= std::ssize(names)) 当前播放的动画id = 0;
    const AnimationClip* animation =
        _target->SkeletonData()->FindClip(names[static_cast<size_t>(当前播放的动画id)]);
    if (!animation) return;

    curAniDuration = animation->length;
    _curNormalizeTime = 预览模式 ? 预览动画进度 : 动画进度;
    // Progress is a fraction of the clip: 0.25 of a 2 second clip poses it at 0.5 seconds.
    _curTime = _curNormalizeTime * curAniDuration;
    _target->Pose(*animation, _curTime);
    // Runs last, when the time fields and the pose are current.
    if (预览模式) LocalUpdate();
}
