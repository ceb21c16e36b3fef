#pragma once

#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/text_anchor.h"

namespace engine {

/// Base of the components that arrange rectangles. After changing a public field of one, call
/// `MarkLayoutDirty`.
class LayoutComponent : public UiComponent, public LayoutController {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override { MarkLayoutDirty(Owner()); }
};

/// Arranges the active children of its object, and asks for the room that takes.
class LayoutGroup : public LayoutComponent, public LayoutSource {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    bool ControlsChildren() const override { return true; }

    Vec4 padding;  ///< Left, bottom, right, top.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    /// Holds until the next call.
    const std::vector<RectTransform*>& ArrangedChildren();
    float PaddingAlong(int axis) const { return padding[axis] + padding[axis + 2]; }
    /// The length inside the padding.
    float Room(int axis) const { return GetRectTransform().Size()[axis] - PaddingAlong(axis); }
    /// The distance from the left or top edge at which content of that length starts.
    float StartOf(int axis, float length) const;

private:
    std::vector<RectTransform*> m_children;
};

/// Puts its children in a row or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LinearLayoutGroup>& type);

    LayoutSizes Measure(int axis) override;
    void ApplyLayout(int axis) override;

    float spacing = 0;
    /// Whether the children get the sizes they ask for, rather than keeping their own.
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Whether spare room is shared out also among children that ask for none.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit LinearLayoutGroup(int mainAxis) : m_mainAxis(mainAxis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    LayoutSizes SizesOf(const RectTransform& child, int axis) const;
    void ArrangeAlong(int axis);
    void ArrangeAcross(int axis);
    void PlaceInCell(RectTransform& child, int axis, float start, float length) const;

    int m_mainAxis;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Puts its children in equal cells, row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<GridLayoutGroup>& type);

    LayoutSizes Measure(int axis) override;
    void ApplyLayout(int axis) override;

    Vec2 cellSize{100};
    Vec2 spacing;
    int columnCount = 0;  ///< 0 takes as many as fit.

private:
    int Columns(int childCount) const;
    /// The length of that many cells with the gaps between them.
    float Extent(int axis, int cells) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };
void Describe(EnumBuilder<FitMode>& type);

/// Gives its object the size that the object's other components ask for.
class ContentSizeFitter final : public LayoutComponent {
public:
    static void Describe(TypeBuilder<ContentSizeFitter>& type);

    FitMode FitAlong(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
    void ApplyLayout(int axis) override;
    bool ControlsChildren() const override { return false; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
