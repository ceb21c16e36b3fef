/*
 * Turns the bound object by drags on the image and passes clicks and drags on with that object.
 * The handlers are put on the object's relay at the start, and share m_isDrag, which is set from
 * the beginning of a drag to its end so that ClickHandler can tell a click from a drag.
 */
#include "widgets/drag/ry_raw_img_ref_obj.h"

#include "engine/core/reflection.h"
#include "widgets/relays/event_listener.h"

using namespace engine;

void RyRawImgRefObj::Describe(TypeBuilder<RyRawImgRefObj>& type) {
    type.Base<Component>().Field("bindObj", &RyRawImgRefObj::bindObj);
}

void RyRawImgRefObj::WhenStarted() {
    EventListener& relay = EventListener::Get(Owner());
    relay.onDragBegin = {this, &RyRawImgRefObj::DragBeginHandler};
    relay.onDrag = {this, &RyRawImgRefObj::DragHandler};
    relay.onDragEnd = {this, &RyRawImgRefObj::DragEndHandler};
    relay.onClick = {this, &RyRawImgRefObj::ClickHandler};
}

void RyRawImgRefObj::DragBeginHandler(const Ref<SceneObject>& /*object*/, PointerEvent& /*event*/) {
    m_isDrag = true;
    Notify(dragBeginCallback, bindObj);
}

void RyRawImgRefObj::DragHandler(const Ref<SceneObject>& /*object*/, PointerEvent& event) {
    if (!bindObj) return;
    // Dragging 10 pixels to the right turns the object by -10 degrees about the world's vertical,
    // even if the object itself is tilted.
    bindObj->GetTransform().RotateWorld(AngleAxis(-event.delta.x, kUp));
    Notify(dragCallback, bindObj);
}

void RyRawImgRefObj::DragEndHandler(const Ref<SceneObject>& /*object*/, PointerEvent& /*event*/) {
    m_isDrag = false;
    Notify(dragEndCallback, bindObj);
}

void RyRawImgRefObj::ClickHandler(const Ref<SceneObject>& /*object*/, PointerEvent& /*event*/) {
    // This relies on the click arriving before DragEndHandler clears the flag.
    if (!m_isDrag) Notify(clickCallback, bindObj);
}
