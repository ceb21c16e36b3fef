#pragma once

#include "framework/core/singleton.h"

namespace Zol {

/// Reports swipes: one for each further `threshold` that the pointer is dragged, mainly along one axis.
class SwipeMgr : public SingletonComponentAutoCreate<SwipeMgr> {
public:
    enum class ESwipeDir { kNone, kLeft, kRight, kUp, kDown };

    static void Describe(engine::TypeBuilder<SwipeMgr>& type);

    engine::Delegate<void(ESwipeDir direction, float distance)> swipeAction;
    engine::Vec2 fingerUpPos;  ///< Where the current swipe started.
    bool detectSwipeOnlyAfterRelease = false;
    float threshold = 20;  ///< Pixels.

private:
    void EveryFrame() override;
    void FollowTouches();
    void FollowMouse();
    void CheckSwipe(const engine::Vec2& position);
};

}  // namespace Zol
