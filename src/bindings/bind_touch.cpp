// The joystick and the gestures.

#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/core/reflection.h"
#include "widgets/touch/direction_controller.h"
#include "widgets/touch/recognizers.h"
#include "widgets/touch/ry_joystick.h"

using namespace engine;
using namespace Gesture;

namespace {

// Each argument list makes a separate C++ type, so each needs its own script name. Only Add and
// Remove are bound, which lets scripts subscribe through this class but gives them no method to
// raise the event.
template <class... Args>
void BindMulticast(ScriptApi& api, const char* name) {
    using Event = Multicast<Args...>;
    api.Class<Event>(name).Method("Add(listener)", &Event::Add).Method("Remove(listener)", &Event::Remove);
}

void BindJoystick(ScriptApi& api) {
    // The enum's names come from reflection, and it is registered before the joystick field dir.
    api.Enum<JoystickDir>("JoystickDir", TypeOf<JoystickDir>());
    api.Callback<void(Vec2)>("AxisAction");
    BindMulticast<Vec2>(api, "AxisMulticast");
    // The empty argument list gives the event whose listeners take no arguments.
    BindMulticast<>(api, "Multicast");
    BindComponent<RyJoystick, UiComponent>(api, "RyJoystick")
        .Field("dir", &RyJoystick::dir)
        .Field("relocateSpeed", &RyJoystick::relocateSpeed)
        .Property("TouchedAxis", &RyJoystick::TouchedAxis)
        .Property("OnJoyStickTouchBegin", &RyJoystick::OnJoyStickTouchBegin)
        .Property("OnJoyStickTouchMove", &RyJoystick::OnJoyStickTouchMove)
        .Property("OnJoyStickTouchEnd", &RyJoystick::OnJoyStickTouchEnd);

    BindSceneEvent<Vec3>(api, "PointEvent");
    BindComponent<DirectionController>(api, "DirectionController")
        .Field("minMovePixels", &DirectionController::minMovePixels)
        .Property("OnDirChanged", &DirectionController::OnDirChanged);
}

/// Binds the recognizer, the gesture and the handler of one kind, and goes on with the gesture.
template <class Recognizer, class T>
ClassBinder<T> BindGesture(ScriptApi& api, const std::string& kind) {
    // The kind is the common prefix: "SingleTap" yields SingleTapHandler, SingleTapRecognizer and
    // SingleTapGesture. The handler type is registered first because AddHandler and RemoveHandler
    // on the recognizer deal in handlers.
    api.Callback<void(T)>((kind + "Handler").c_str());
    BindComponent<Recognizer>(api, (kind + "Recognizer").c_str())
        .Method("AddHandler(handler)", &Recognizer::AddHandler)
        .Method("RemoveHandler(handler)", &Recognizer::RemoveHandler);
    // Returning the binder lets the caller chain the properties in which the gestures differ,
    // while phase is bound once here for each kind.
    return api.ValueClass<T>((kind + "Gesture").c_str()).Property("phase", &T::phase);
}

void BindGestures(ScriptApi& api) {
    using enum EnumGesturePhase;
    // The phases are listed by hand, so a value added to the C++ enum reaches scripts only when it
    // is added here too.
    api.Enum<EnumGesturePhase>("EnumGesturePhase", {{"kNone", kNone},
                                                    {"kAwaked", kAwaked},
                                                    {"kStarted", kStarted},
                                                    {"kUpdated", kUpdated},
                                                    {"kEnded", kEnded}});
    BindGesture<SingleTapRecognizer, SingleTapGesture>(api, "SingleTap")
        .Property("position", &SingleTapGesture::position);
    BindGesture<SingleDragRecognizer, SingleDragGesture>(api, "SingleDrag")
        .Property("position", &SingleDragGesture::position);
    // A pinch offers a distance where the tap and the drag offer a position.
    BindGesture<DoublePinchRecognizer, DoublePinchGesture>(api, "DoublePinch")
        .Property("distance", &DoublePinchGesture::distance);
}

}  // namespace

void BindTouch(ScriptApi& api) {
    BindJoystick(api);
    BindGestures(api);
}
