#include "widgets/touch/direction_controller.h"

#include "engine/core/reflection.h"
#include "gameplay/util/scene_object_extention.h"
#include "widgets/touch/recognizers.h"

using namespace engine;
using namespace Gesture;

void DirectionController::Describe(TypeBuilder<DirectionController>& type) {
    type.Base<Component>()
        .Field("minMovePixels", &DirectionController::minMovePixels)
        .Field("OnDirChanged", &DirectionController::OnDirChanged);
}

void DirectionController::WhenAwake() {
    auto& recognizer = SceneObjectExtention::AddMissingComponent<SingleDragRecognizer>(Owner());
    recognizer.AddHandler({this, &DirectionController::OnDrag});
}

void DirectionController::OnDrag(const SingleDragGesture& gesture) {
    if (gesture.phase == EnumGesturePhase::kAwaked) {
        m_origin = gesture.position;
        InvokeDirection({});
    } else if (gesture.phase == EnumGesturePhase::kUpdated) {
        const Vec3 drag = gesture.position - m_origin;
        if (glm::length(drag) >= static_cast<float>(minMovePixels))
            InvokeDirection(Normalized(Vec3(drag.x, 0, drag.y)));
    } else if (gesture.phase == EnumGesturePhase::kEnded) {
        InvokeDirection({});
    }
}
