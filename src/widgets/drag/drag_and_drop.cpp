/*
 * Implements dragging in the interface and in the world. RyDragable makes a copy of its template
 * when a drag begins, moves it with the pointer and destroys it at the end; m_copy is set just
 * while such a copy exists, and the other steps do nothing without it. RyDropable passes on the
 * dragged object when the pointer enters, leaves or drops. RyDragable3d moves its own object
 * instead, and needs the position stored at the beginning of the drag to hold a locked axis.
 */
#include "widgets/drag/drag_and_drop.h"

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/coordinate_helper.h"

using namespace engine;

void RyDragable::Describe(TypeBuilder<RyDragable>& type) {
    type.Base<Component>()
        .Field("copyTemplate", &RyDragable::copyTemplate)
        .Field("container", &RyDragable::container)
        .Field("renderCam", &RyDragable::renderCam);
}

void RyDragable::OnBeginDrag(PointerEvent& event) {
    if (!copyTemplate) return;
    // A second finger would otherwise strand the copy of the first.
    DestroyCopy();
    SceneObject& copy = Instantiate(copyTemplate, container.Get());
    copy.GetOrAddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    m_copy = copy.GetOrAddComponent<RectTransform>();
    // The handler hears of the copy before it is moved to the pointer. If the handler switches
    // this component off, the copy is destroyed and MoveCopyTo finds m_copy empty.
    Notify(beginHandler, copy);
    MoveCopyTo(event.position);
}

void RyDragable::OnDrag(PointerEvent& event) {
    if (!m_copy) return;
    Notify(dragingHandler, m_copy->Owner());
    MoveCopyTo(event.position);
}

void RyDragable::OnEndDrag(PointerEvent& /*event*/) {
    if (!m_copy) return;
    // The handle is kept because DestroyCopy empties m_copy. As that happens before the handler
    // runs, a handler that switches this component off does not destroy the copy a second time.
    const Ref<SceneObject> copy = m_copy->Owner();
    DestroyCopy();
    Notify(endHandler, copy);
}

void RyDragable::MoveCopyTo(const Vec2& screenPoint) {
    if (!m_copy) return;
    // Where the screen point has no counterpart on the copy's plane, the copy stays at its last
    // position.
    if (const std::optional<Vec3> point = m_copy->ScreenToWorldPoint(screenPoint, renderCam))
        m_copy->GetTransform().SetPosition(*point);
}

void RyDragable::DestroyCopy() {
    if (m_copy) Destroy(std::exchange(m_copy, nullptr)->Owner());
}

void RyDropable::Report(const VoidDelegate& handler, const PointerEvent& event) {
    // A pointer that passes over without dragging anything is not reported.
    if (event.pointerDrag) Notify(handler, event.pointerDrag);
}

void Describe(EnumBuilder<EAxis>& type) {
    type.Member("kNone", EAxis::kNone)
        .Member("kX", EAxis::kX)
        .Member("kY", EAxis::kY)
        .Member("kZ", EAxis::kZ);
}

void RyDragable3d::Describe(TypeBuilder<RyDragable3d>& type) {
    type.Base<Component>()
        .Field("renderCam", &RyDragable3d::renderCam)
        .Field("lockAxis", &RyDragable3d::lockAxis);
}

void RyDragable3d::OnBeginDrag(PointerEvent& event) {
    m_startPosition = GetTransform().Position();
    Notify(beginDragAction, Vec3(event.position, 0));
}

void RyDragable3d::OnDrag(PointerEvent& event) {
    Vec3 position = Zol::CoordinateHelper::WorldFollowMousePos(GetTransform(), *renderCam, event.position);
    // The locked coordinate comes from the beginning of the drag, not from the last move, so it
    // cannot drift: with kY and a start at y = 2, y is 2 after each move.
    if (lockAxis == EAxis::kX) position.x = m_startPosition.x;
    if (lockAxis == EAxis::kY) position.y = m_startPosition.y;
    if (lockAxis == EAxis::kZ) position.z = m_startPosition.z;
    GetTransform().SetPosition(position);
    Notify(draggingAction, Vec3(event.position, 0));
}

void RyDragable3d::OnEndDrag(PointerEvent& event) {
    Notify(endDragAction, Vec3(event.position, 0));
}
