#pragma once

#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Camera;

/// Something under a point of the screen.
struct RaycastResult {
    Ref<SceneObject> object;
    /// The camera it is seen through; none on an overlay.
    Ref<Camera> camera;
    Vec3 worldPosition;
    // What ranks it, after the camera's depth: the higher order first, then the nearer.
    int sortingOrder = 0;
    float distance = 0;
};

/// The state of one finger, or of the mouse. Positions are screen pixels.
struct PointerEvent {
    static constexpr int kMouseId = -1;

    int pointerId = kMouseId;
    Vec2 position;
    Vec2 delta;  ///< Since the last frame.
    Vec2 pressPosition;
    RaycastResult currentHit;
    RaycastResult pressHit;
    /// The object that took the press, until the pointer is up.
    Ref<SceneObject> pointerPress;
    /// The object that gets the drag if this press becomes one.
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;

    const Ref<Camera>& PressCamera() const { return pressHit.camera; }
};

/// Base of the interfaces below, which a component implements to get events while it is active and enabled.
/// Enter and exit go to the object hit and to all above it; the others to the nearest of those with a
/// handler.
struct EventHandler {
    virtual ~EventHandler() = default;
};

// clang-format off
struct PointerEnterHandler : EventHandler { virtual void OnPointerEnter(PointerEvent& event) = 0; };
struct PointerExitHandler : EventHandler { virtual void OnPointerExit(PointerEvent& event) = 0; };
struct PointerDownHandler : EventHandler { virtual void OnPointerDown(PointerEvent& event) = 0; };
/// Goes to the object that took the press, wherever the pointer is by then.
struct PointerUpHandler : EventHandler { virtual void OnPointerUp(PointerEvent& event) = 0; };
/// A press and release over the same handler, unless another object dragged in between.
struct PointerClickHandler : EventHandler { virtual void OnPointerClick(PointerEvent& event) = 0; };
/// Goes to the drag handler's object when it is pressed, before it is known whether a drag follows.
struct PotentialDragHandler : EventHandler { virtual void OnPotentialDrag(PointerEvent& event) = 0; };
/// The beginning and the end go to the object that has the `DragHandler`.
struct BeginDragHandler : EventHandler { virtual void OnBeginDrag(PointerEvent& event) = 0; };
struct DragHandler : EventHandler { virtual void OnDrag(PointerEvent& event) = 0; };
struct EndDragHandler : EventHandler { virtual void OnEndDrag(PointerEvent& event) = 0; };
/// Goes to what lies under the pointer when a drag ends.
struct DropHandler : EventHandler { virtual void OnDrop(PointerEvent& event) = 0; };
struct SelectHandler : EventHandler { virtual void OnSelect() = 0; };
struct DeselectHandler : EventHandler { virtual void OnDeselect() = 0; };
/// Every frame, to the selected object.
struct UpdateSelectedHandler : EventHandler { virtual void OnUpdateSelected() = 0; };
// clang-format on

/// The first object, from `start` upward, with an enabled handler of that kind.
template <class Handler>
Ref<SceneObject> FindEventHandler(const Ref<SceneObject>& start) {
    for (SceneObject* at = start.Get(); at; at = ParentOf(*at)) {
        if (FindEnabled<Handler>(*at)) return at;
    }
    return nullptr;
}

/// Calls the object's enabled handlers, if there is an object. A failure is logged and the others still run.
template <class Handler, class... Event>
void ExecuteEvent(const Ref<SceneObject>& object, void (Handler::*handle)(Event&...), Event&... event) {
    const SceneObject* target = object.Get();
    if (!target) return;
    ForEachEnabled<Handler>(
        *target, [&](Handler& handler) { Console::Guard("UI event", [&] { (handler.*handle)(event...); }); });
}

/// A component that takes every event and does nothing with it, for subclasses that relay some.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler {
public:
    void OnPointerEnter(PointerEvent& /*event*/) override {}
    void OnPointerExit(PointerEvent& /*event*/) override {}
    void OnPointerDown(PointerEvent& /*event*/) override {}
    void OnPointerUp(PointerEvent& /*event*/) override {}
    void OnPointerClick(PointerEvent& /*event*/) override {}
    void OnBeginDrag(PointerEvent& /*event*/) override {}
    void OnDrag(PointerEvent& /*event*/) override {}
    void OnEndDrag(PointerEvent& /*event*/) override {}
    void OnDrop(PointerEvent& /*event*/) override {}
    void OnSelect() override {}
    void OnDeselect() override {}
    void OnUpdateSelected() override {}
};

}  // namespace engine
