#pragma once

#include <optional>

#include "engine/core/geometry.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Camera;

/// A rectangle around its object's transform, tied by two anchors to the parent's rectangle. Anchors and the
/// pivot are fractions, from the bottom left. It keeps the transform's x and y in step with the anchors, and
/// the other way round: moving the transform changes the anchored position.
class RectTransform final : public UiComponent {
public:
    static void Describe(TypeBuilder<RectTransform>& type);

    const Vec2& AnchorMin() const { return m_anchorMin; }
    const Vec2& AnchorMax() const { return m_anchorMax; }
    const Vec2& Pivot() const { return m_pivot; }
    /// The pivot's distance from the same point of the box between the anchors.
    Vec2 AnchoredPosition() const;
    /// By how much the rectangle is larger than the box between the anchors.
    const Vec2& SizeDelta() const { return m_sizeDelta; }
    /// The bottom left corner's distance from the lower anchor, and the top right one's from the upper.
    Vec2 OffsetMin() const { return AnchoredPosition() - m_sizeDelta * m_pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + m_sizeDelta; }

    void SetAnchorMin(const Vec2& anchor) { SetAnchors(anchor, m_anchorMax); }
    void SetAnchorMax(const Vec2& anchor) { SetAnchors(m_anchorMin, anchor); }
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& pivot);
    void SetAnchoredPosition(const Vec2& position);
    void SetSizeDelta(const Vec2& delta);
    void SetOffsetMin(const Vec2& offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(const Vec2& offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(const Vec2& min, const Vec2& max);
    /// Makes the rectangle that long on one axis (0 is x, 1 is y), whatever its anchors.
    void SetSizeAlong(int axis, float size);
    /// Anchors one axis to the parent's left or top edge, `inset` away from it.
    void PlaceAlong(int axis, float inset, float size);
    /// Covers the parent's rectangle exactly.
    void Stretch();

    Vec2 Size() const;
    /// In the object's own space, whose origin is the pivot.
    Rect GetRect() const;
    /// Null when the parent has no rectangle.
    RectTransform* Parent() const;

    // These take the camera that shows the rectangle, or null on an overlay canvas. There is no answer when
    // the point's ray misses the rectangle's plane.
    std::optional<Vec3> ScreenToWorldPoint(const Vec2& screenPoint, const Ref<Camera>& camera) const;
    std::optional<Vec2> ScreenToLocalPoint(const Vec2& screenPoint, const Ref<Camera>& camera) const;
    bool ContainsScreenPoint(const Vec2& screenPoint, const Ref<Camera>& camera) const;

private:
    /// The anchored position, with where it last put the transform: the difference is what others have moved
    /// it by. Files give the position alone, while copies take all of it.
    struct Placement {
        static void Describe(TypeBuilder<Placement>& type);

        Vec2 Anchored() const { return {x, y}; }

        float x = 0, y = 0;
        Vec2 local;
        bool isApplied = false;
    };

    void WhenAwake() override { Reattach(); }
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenParentChanged() override { Reattach(); }
    void WhenChildrenChanged() override;
    void Rebuild(RebuildPass pass) override;

    /// The point of the parent's space that the anchored position counts from.
    Vec2 AnchorPoint() const;
    Vec2 AnchorSpan() const;
    /// Fits itself to a parent that may be new. A transform that has been moved meanwhile stays where it is.
    void Reattach();
    /// Moves the transform, and passes a change of the rectangle on to the components and the children.
    void Apply(const Vec2& anchoredPosition);

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_sizeDelta{100};
    Placement m_placement;
    /// The rectangle that the components and the children last heard of.
    std::optional<Rect> m_announced;
};

}  // namespace engine
