#pragma once

#include <optional>

#include "engine/core/geometry.h"
#include "engine/scene/scene_event.h"
#include "engine/ui/pointer_event.h"

namespace engine {

enum class ScrollMovement {
    Unrestricted,
    Elastic,  ///< The content can be pulled past its ends, and springs back.
    Clamped,
};
void Describe(EnumBuilder<ScrollMovement>& type);

/// Lets the pointer drag and fling `content` about inside the viewport, which usually has a mask. It runs on
/// real time. Content smaller than the viewport rests where its pivot says.
class ScrollRect : public UiComponent,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    static void Describe(TypeBuilder<ScrollRect>& type);

    /// `viewport`, or else its own rectangle.
    RectTransform& View() const { return viewport ? *viewport : GetRectTransform(); }

    /// How far it is scrolled: 0 shows the content's left or bottom end, 1 the other.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vec2& position);
    /// In the content's units per second.
    const Vec2& Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    /// Moves the content without disturbing a drag or a fling.
    void ShiftContent(const Vec2& shift);

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  ///< About the seconds that springing back takes.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< The share of a fling's speed that is left after a second.
    SceneEvent<Vec2> onValueChanged;  ///< With the normalized position.

protected:
    void WhenDisabled() override;
    void AfterFrame() override;

private:
    struct Grip {
        int pointerId = 0;
        Vec2 pointerStart;
        Vec2 contentStart;
    };

    /// The anchored positions between which the content covers the viewport.
    Rect Range() const;
    /// How far that position lies outside the range.
    Vec2 Overshoot(const Vec2& position) const;
    /// The position on the axes that scroll, and the present one on the others.
    void MoveContent(const Vec2& position);
    void Glide(float seconds);

    std::optional<Grip> m_grip;
    Vec2 m_velocity;
    Vec2 m_lastPosition;
};

}  // namespace engine
