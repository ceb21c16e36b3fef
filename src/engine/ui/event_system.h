#pragma once

#include <optional>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/pointer.h"

namespace engine {

class Raycaster;
struct Touch;

/// Turns the frame's touches, or else the mouse, into events for what the raycasters find under them, and
/// keeps the one selected object. It comes into being with the first raycaster.
class EventSystem final : public System {
public:
    static EventSystem& Current() { return World::Current().Get<EventSystem>(); }

    /// Replaces `results` with all that lies under the point, the topmost first.
    void RaycastAll(const Vec2& screenPoint, std::vector<RaycastResult>& results) const;

    /// Whether the mouse, or one of this frame's touches, hit anything when its events were sent.
    bool IsPointerOverObject(int pointerId) const;

    const Ref<SceneObject>& Selected() const { return m_selected; }
    void SetSelected(const Ref<SceneObject>& object);

    void Run(Phase phase) override;

private:
    friend class Raycaster;

    void HandleTouch(const Touch& touch);
    void HandleMouse();
    void MoveTo(Pointer& pointer, const Vec2& position);
    void Press(Pointer& pointer);
    /// The pointer of that finger, or an idle one made its own.
    Pointer& FingerOf(int fingerId);

    std::vector<Raycaster*> m_raycasters;
    std::vector<RaycastResult> m_hits;
    std::vector<Pointer> m_fingers;
    Pointer m_mouse;
    /// Where the last touch left the mouse. It does not hover there: a lifted finger is over nothing.
    std::optional<Vec2> m_parkedMouse = Vec2();
    Ref<SceneObject> m_selected;
};

}  // namespace engine
