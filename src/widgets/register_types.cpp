#include "widgets/register_types.h"

#include "engine/scene/component_type.h"
#include "widgets/touch/direction_controller.h"
#include "widgets/touch/recognizers.h"
#include "widgets/touch/ry_joystick.h"

void RegisterWidgetTypes() {
    using engine::RegisterComponents;
    RegisterComponents<RyJoystick, DirectionController, Gesture::SingleTapRecognizer,
                       Gesture::SingleDragRecognizer, Gesture::DoublePinchRecognizer>();
}
