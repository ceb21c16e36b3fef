#pragma once

#include <vector>

#include "engine/ui/pointer_event.h"

namespace engine {

/// One finger or the mouse: what it hovers over, presses and drags, and the events that follow from that.
class Pointer {
public:
    const PointerEvent& Event() const { return m_event; }
    void SetId(int id) { m_event.pointerId = id; }
    bool IsDown() const { return m_isDown; }
    /// Whether its last move ended over an object, even one that is gone by now.
    bool HasHit() const { return m_hasHit; }

    void MoveTo(const Vec2& position, const RaycastResult& hit);
    void Press();
    /// Begins or continues a drag if the last move calls for it.
    void Drag();
    void Release();
    /// Takes the pointer off the screen. A press ends without a click and a drag without a drop.
    void Cancel();

private:
    void Hover(const Ref<SceneObject>& object);
    void EndPress();

    PointerEvent m_event;
    /// The object under the pointer and all above it, outermost first.
    std::vector<Ref<SceneObject>> m_hovered;
    std::vector<Ref<SceneObject>> m_nextHovered;
    Ref<SceneObject> m_clickTarget;
    bool m_isDown = false;
    bool m_hasHit = false;
    bool m_isOnScreen = false;
};

}  // namespace engine
