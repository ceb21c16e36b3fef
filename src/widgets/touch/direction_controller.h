#pragma once

#include "engine/scene/scene_event.h"
#include "widgets/touch/gesture.h"

/// Turns a drag into a direction on the ground, measured from where the finger came down: up the screen is
/// +Z. Coming down and lifting give zero; inside the dead zone the last direction stands.
class DirectionController : public engine::Component {
public:
    using DirEvent = engine::SceneEvent<engine::Vec3>;

    static void Describe(engine::TypeBuilder<DirectionController>& type);

    void OnDrag(const Gesture::SingleDragGesture& gesture);
    void InvokeDirection(const engine::Vec3& direction) const { OnDirChanged.Invoke(direction); }

    int minMovePixels = 30;  ///< The radius of the dead zone.
    DirEvent OnDirChanged;

private:
    void WhenAwake() override;

    engine::Vec3 m_origin;
};
