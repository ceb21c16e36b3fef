/*
 * Turns the moves, presses and releases of one pointer into events for scene objects. `MoveTo`
 * stores the hit and the delta that `Press`, `Drag` and `Release` read, so it has to come before
 * them. Handlers get the shared `m_event` by reference, so what they change in it is seen by the
 * steps that follow.
 */
#include "engine/ui/pointer.h"

namespace engine {
namespace {

/// The pixels that a pressed pointer must move before it drags.
constexpr float kDragThreshold = 10;

}  // namespace

void Pointer::MoveTo(const Vec2& position, const RaycastResult& hit) {
    // The first move after the pointer comes on screen has no earlier position to count from, so
    // its delta is zero.
    m_event.delta = std::exchange(m_isOnScreen, true) ? position - m_event.position : Vec2();
    m_event.position = position;
    m_event.currentHit = hit;
    m_hasHit = static_cast<bool>(hit.object);
    Hover(hit.object);
}

void Pointer::Press() {
    const Ref<SceneObject> hit = m_event.currentHit.object;
    const Ref<SceneObject> downTarget = FindEventHandler<PointerDownHandler>(hit);
    m_isDown = true;
    m_clickTarget = FindEventHandler<PointerClickHandler>(hit);
    m_event.pressPosition = m_event.position;
    m_event.pressHit = m_event.currentHit;
    m_event.eligibleForClick = true;
    // Without a down handler the click target takes the press, so it still gets the up event if it
    // handles that. `m_clickTarget` is kept apart because the two handlers may sit on different
    // objects.
    m_event.pointerPress = downTarget ? downTarget : m_clickTarget;
    m_event.pointerDrag = FindEventHandler<DragHandler>(hit);

    ExecuteEvent(downTarget, &PointerDownHandler::OnPointerDown, m_event);
    ExecuteEvent(m_event.pointerDrag, &PotentialDragHandler::OnPotentialDrag, m_event);
}

void Pointer::Drag() {
    if (!m_event.pointerDrag || m_event.delta == Vec2()) return;
    if (!m_event.dragging) {
        // The distance counts from the press, not from the last move: (6, 8) away is exactly 10
        // and starts the drag, (6, 7) is about 9.2 and does not.
        if (glm::distance(m_event.position, m_event.pressPosition) < kDragThreshold) return;
        m_event.dragging = true;
        ExecuteEvent(m_event.pointerDrag, &BeginDragHandler::OnBeginDrag, m_event);
        // A list that starts to scroll takes the pointer away from the button in it.
        if (m_event.pointerPress != m_event.pointerDrag) EndPress();
    }
    ExecuteEvent(m_event.pointerDrag, &DragHandler::OnDrag, m_event);
}

void Pointer::Release() {
    const Ref<SceneObject> hit = m_event.currentHit.object;
    ExecuteEvent(m_event.pointerPress, &PointerUpHandler::OnPointerUp, m_event);
    // The handler is looked up again, so moving to another child of the same button still clicks.
    // If both are null, the call has no target and does nothing.
    if (m_event.eligibleForClick && m_clickTarget == FindEventHandler<PointerClickHandler>(hit))
        ExecuteEvent(m_clickTarget, &PointerClickHandler::OnPointerClick, m_event);
    if (m_event.dragging) {
        ExecuteEvent(FindEventHandler<DropHandler>(hit), &DropHandler::OnDrop, m_event);
        ExecuteEvent(m_event.pointerDrag, &EndDragHandler::OnEndDrag, m_event);
    }
    // Cleared only after the events, whose handlers can still read the drag and its targets.
    m_isDown = m_event.dragging = m_event.eligibleForClick = false;
    m_event.pointerPress = m_event.pointerDrag = nullptr;
}

void Pointer::Cancel() {
    // With no hit and no eligibility, `Release` finds neither a click nor a drop target, but still
    // sends the up event and the end of a drag.
    m_event.currentHit = {};
    m_event.eligibleForClick = false;
    if (m_isDown) Release();
    Hover(nullptr);
    m_isOnScreen = false;
}

void Pointer::Hover(const Ref<SceneObject>& object) {
    m_nextHovered.clear();
    for (SceneObject* at = object.Get(); at; at = ParentOf(*at)) m_nextHovered.emplace_back(at);
    std::ranges::reverse(m_nextHovered);
    // Outermost first, shared ancestors form a common start. From A, B, C to A, B, D, `kept` is 2:
    // C gets the exit, D the enter, and A and B hear nothing.
    const auto kept =
        static_cast<size_t>(std::ranges::mismatch(m_hovered, m_nextHovered).in1 - m_hovered.begin());

    for (size_t i = m_hovered.size(); i-- > kept;)
        ExecuteEvent(m_hovered[i], &PointerExitHandler::OnPointerExit, m_event);
    m_hovered = m_nextHovered;
    for (size_t i = m_hovered.size(); i-- > kept;)
        ExecuteEvent(m_hovered[i], &PointerEnterHandler::OnPointerEnter, m_event);
}

void Pointer::EndPress() {
    ExecuteEvent(m_event.pointerPress, &PointerUpHandler::OnPointerUp, m_event);
    // Nulled so that `Release` does not send a second up event.
    m_event.pointerPress = nullptr;
    m_event.eligibleForClick = false;
}

}  // namespace engine
