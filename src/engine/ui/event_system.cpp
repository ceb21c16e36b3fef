/*
 * Finds what lies under each pointer and turns input into presses, drags and releases. Each frame
 * the selected object is updated first, then either the touches or the mouse are handled, never
 * both. A pointer is moved to its new hit before it is pressed or dragged, so those steps work on
 * the current target. The selection is shared by all pointers, and a press elsewhere clears it.
 */
#include "engine/ui/event_system.h"

#include <limits>
#include <tuple>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/raycaster.h"

namespace engine {
namespace {

// Compares camera depth, then sorting order, then nearness. A hit without a camera gets the
// greatest depth and so beats those with one. With depth and order equal, distance 10 beats 20,
// because -10 is greater than -20.
bool IsAbove(const RaycastResult& a, const RaycastResult& b) {
    const auto rank = [](const RaycastResult& hit) {
        const float depth = hit.camera ? hit.camera->depth : std::numeric_limits<float>::max();
        return std::tuple(depth, hit.sortingOrder, -hit.distance);
    };
    return rank(a) > rank(b);
}

}  // namespace

void EventSystem::RaycastAll(const Vec2& screenPoint, std::vector<RaycastResult>& results) const {
    // The raycasters append to the list, so old hits have to go first.
    results.clear();
    // Among equals the canvas enabled last is drawn on top.
    for (size_t i = m_raycasters.size(); i-- > 0;) m_raycasters[i]->Raycast(screenPoint, results);
    // An insertion sort, as it is stable and needs no buffer.
    for (auto next = results.begin(); next != results.end(); ++next)
        std::rotate(std::upper_bound(results.begin(), next, *next, IsAbove), next, next + 1);
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    // A parked mouse counts as over nothing, whatever it hit before.
    if (pointerId == PointerEvent::kMouseId) return !m_parkedMouse && m_mouse.HasHit();
    return std::ranges::any_of(m_fingers, [&](const Pointer& finger) {
        return finger.Event().pointerId == pointerId && finger.HasHit();
    });
}

void EventSystem::SetSelected(const Ref<SceneObject>& object) {
    if (object == m_selected) return;
    // The new selection is stored before the old object hears of its loss, so a handler that reads
    // it sees the new one. If that handler selects something else, the check below keeps `object`
    // from being told it was selected.
    ExecuteEvent(std::exchange(m_selected, object), &DeselectHandler::OnDeselect);
    if (object == m_selected) ExecuteEvent(object, &SelectHandler::OnSelect);
}

void EventSystem::Run(Phase phase) {
    if (phase != Phase::PointerEvents) return;
    ExecuteEvent(m_selected, &UpdateSelectedHandler::OnUpdateSelected);
    if (Input::Touches().empty()) return HandleMouse();

    m_mouse.Cancel();
    m_parkedMouse = Input::MousePosition();
    for (const Touch& touch : Input::Touches()) HandleTouch(touch);
}

void EventSystem::HandleTouch(const Touch& touch) {
    Pointer& finger = FingerOf(touch.fingerId);
    if (touch.phase == TouchPhase::Canceled) return finger.Cancel();
    // A finger that came down before there was a raycaster has pressed nothing.
    if (touch.phase != TouchPhase::Began && !finger.IsDown()) return;

    MoveTo(finger, touch.position);
    touch.phase == TouchPhase::Began ? Press(finger) : finger.Drag();
    if (touch.phase != TouchPhase::Ended) return;
    finger.Release();
    finger.Cancel();
}

void EventSystem::HandleMouse() {
    const bool pressed = Input::WasMousePressed(kLeftMouseButton);
    // A parked mouse stays silent until it moves or its button is pressed.
    if (m_parkedMouse == Input::MousePosition() && !pressed) return;
    m_parkedMouse.reset();

    MoveTo(m_mouse, Input::MousePosition());
    pressed ? Press(m_mouse) : m_mouse.Drag();
    // Checked after the press, so a button pressed and let go within one frame can get both in
    // this call.
    if (m_mouse.IsDown() && !Input::IsMouseHeld(kLeftMouseButton)) m_mouse.Release();
}

void EventSystem::MoveTo(Pointer& pointer, const Vec2& position) {
    RaycastAll(position, m_hits);
    pointer.MoveTo(position, m_hits.empty() ? RaycastResult() : m_hits.front());
}

void EventSystem::Press(Pointer& pointer) {
    // This comes before the pointer's own press, so that a selection made by the press handlers is
    // not cleared again.
    if (FindEventHandler<SelectHandler>(pointer.Event().currentHit.object) != m_selected)
        SetSelected(nullptr);
    pointer.Press();
}

Pointer& EventSystem::FingerOf(int fingerId) {
    // A pointer that already has the id wins over an idle one, and the vector grows only when
    // neither exists. Growing can move the pointers, so a returned reference may not outlive the
    // next call.
    Pointer* idle = nullptr;
    for (Pointer& finger : m_fingers) {
        if (finger.Event().pointerId == fingerId) return finger;
        if (!finger.IsDown()) idle = &finger;
    }
    if (!idle) idle = &m_fingers.emplace_back();
    idle->SetId(fingerId);
    return *idle;
}

}  // namespace engine
