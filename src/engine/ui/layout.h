#pragma once

// Automatic layout. Axes are 0 for x and 1 for y; widths are settled before heights, which may depend on
// them.

#include "engine/ui/rect_transform.h"

namespace engine {

/// The room that something asks for along one axis. A negative value leaves the answer to others.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    /// Its share of what is left when everything has its preferred size.
    float flexible = -1;
};

/// A component that has a say in how large its object should be.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    virtual LayoutSizes Measure(int axis) = 0;
};

/// A component that sets the rectangle of its own object, or those of its children.
class LayoutController {
public:
    virtual ~LayoutController() = default;

    virtual void ApplyLayout(int axis) = 0;
    virtual bool ControlsChildren() const = 0;
};

/// Overrides what the other components of its object ask for.
class LayoutElement final : public UiComponent {
public:
    static void Describe(TypeBuilder<LayoutElement>& type);

    LayoutSizes Sizes(int axis) const;
    void SetSizes(int axis, const LayoutSizes& sizes);
    /// Whether the parent's layout group leaves the object alone.
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    Vec2 m_minSize{-1};
    Vec2 m_preferredSize{-1};
    Vec2 m_flexibleSize{-1};
    bool m_ignoreLayout = false;
};

/// What the object's enabled components ask for. No value is negative, and `preferred` is at least `min`.
LayoutSizes MeasureLayout(const RectTransform& rect, int axis);
/// Has the layout that the object is part of worked out again in this frame's layout pass.
void MarkLayoutDirty(SceneObject& object);
/// Lays out the rectangle and everything that its layout groups reach, at once.
void RebuildLayoutNow(RectTransform& rect);

}  // namespace engine
