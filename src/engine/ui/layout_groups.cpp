/*
 * Arranges child rectangles in rows, columns or grids, and fits an object to its own content. Each
 * group answers `Measure` with the room its children need and later places them in `ApplyLayout`,
 * using the size it has by then. Both start from `ArrangedChildren`, which gathers the list
 * afresh, so they agree on which children count. Positions run from the left edge for x and from
 * the top edge for y.
 */
#include "engine/ui/layout_groups.h"

#include "engine/core/reflection.h"

namespace engine {

void LayoutComponent::WhenEnabled() {
    GetRectTransform();
    MarkLayoutDirty(Owner());
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Base<Component>()
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

// Refills the one list that the group owns, so an earlier result changes with it. A child is left
// out if it has no enabled `RectTransform`, or if an enabled `LayoutElement` tells the layout to
// ignore it.
const std::vector<RectTransform*>& LayoutGroup::ArrangedChildren() {
    m_children.clear();
    for (const Transform* child : GetTransform().Children()) {
        RectTransform* rect = FindEnabled<RectTransform>(child->Owner());
        const LayoutElement* element = FindEnabled<LayoutElement>(child->Owner());
        if (rect && !(element && element->IgnoreLayout())) m_children.push_back(rect);
    }
    return m_children;
}

float LayoutGroup::StartOf(int axis, float length) const {
    // Vertical positions count from the top, hence `padding.w`, the top padding. The alignment
    // decides how much of the unused room goes before the content: with 200 of room, a length of
    // 80 and a share of 0.5, it starts 60 after the padding. Content longer than the room makes
    // that difference negative.
    return (axis == 0 ? padding.x : padding.w) + (Room(axis) - length) * LeadingShare(childAlignment)[axis];
}

void LinearLayoutGroup::Describe(TypeBuilder<LinearLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
        .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

// Sizes add up along the main axis, while across it the largest child decides. Three children that
// prefer 50, with a spacing of 10 and a padding of 5 on both sides, ask for 150 + 20 + 10 = 180.
LayoutSizes LinearLayoutGroup::Measure(int axis) {
    const auto combine = [&](float a, float b) { return axis == m_mainAxis ? a + b : std::max(a, b); };
    const std::vector<RectTransform*>& children = ArrangedChildren();
    LayoutSizes total{0, 0, 0};
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
                 combine(total.flexible, sizes.flexible)};
    }
    // The check for an empty list keeps the unsigned subtraction from wrapping around.
    const size_t gaps = axis == m_mainAxis && !children.empty() ? children.size() - 1 : 0;
    const float fixed = PaddingAlong(axis) + spacing * static_cast<float>(gaps);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayoutGroup::ApplyLayout(int axis) {
    axis == m_mainAxis ? ArrangeAlong(axis) : ArrangeAcross(axis);
}

// A child whose size is not controlled reports its present size as both minimum and preferred, so
// it is never squeezed. Forced expansion gives it a flexible share of at least 1, which widens its
// cell but not the child itself.
LayoutSizes LinearLayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    const float own = child.SizeDelta()[axis];
    LayoutSizes sizes = Controls(axis) ? MeasureLayout(child, axis) : LayoutSizes{own, own, 0};
    if (axis == 0 ? childForceExpandWidth : childForceExpandHeight)
        sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

void LinearLayoutGroup::ArrangeAlong(int axis) {
    const LayoutSizes total = Measure(axis);
    const float length = GetRectTransform().Size()[axis];
    // How far all children get from minimum to preferred size. With totals of 100 and 200 and a
    // length of 150, each gets half of its own difference.
    const float growth = length >= total.preferred ? 1 : InverseLerp(total.min, total.preferred, length);
    // Only room beyond the preferred total is shared out, and only if some child is flexible. A
    // spare 60 between shares of 1 and 2 becomes 20 and 40.
    const float spare = total.flexible > 0 ? std::max(0.f, length - total.preferred) : 0;

    // The totals include the padding, which `StartOf` adds itself, so it is taken off here. When
    // spare room is shared out, the content fills the group and the alignment no longer moves it.
    float start = StartOf(axis, Lerp(total.min, total.preferred, growth) + spare - PaddingAlong(axis));
    // Measuring a nested group refills that group's own list, not the one being walked here.
    for (RectTransform* child : ArrangedChildren()) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        const float share = spare > 0 ? spare * sizes.flexible / total.flexible : 0;
        const float cell = Lerp(sizes.min, sizes.preferred, growth) + share;
        PlaceInCell(*child, axis, start, cell);
        start += cell + spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(int axis) {
    const float room = Room(axis);
    for (RectTransform* child : ArrangedChildren()) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        // A flexible child fills the room, and another takes its preferred size up to the room.
        // The minimum wins over both, so a child with a minimum of 120 overflows a room of 100.
        const float cell = std::max(sizes.min, sizes.flexible > 0 ? room : std::min(room, sizes.preferred));
        PlaceInCell(*child, axis, StartOf(axis, cell), cell);
    }
}

void LinearLayoutGroup::PlaceInCell(RectTransform& child, int axis, float start, float length) const {
    const float size = Controls(axis) ? length : child.SizeDelta()[axis];
    // A child that keeps its own size is aligned within its cell by the same share that `StartOf`
    // uses for the whole content.
    child.PlaceAlong(axis, start + (length - size) * LeadingShare(childAlignment)[axis], size);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columnCount", &GridLayoutGroup::columnCount);
}

LayoutSizes GridLayoutGroup::Measure(int axis) {
    const int count = static_cast<int>(ArrangedChildren().size());
    const auto padded = [&](int cells) { return Extent(axis, cells) + PaddingAlong(axis); };
    if (axis == 1) {
        // Rows are rounded up, so 7 children in 3 columns need 3. `Columns` may depend on the
        // group's present width, so the width has to be settled before this is asked.
        const float height = padded((count + Columns(count) - 1) / Columns(count));
        return {height, height, 0};
    }
    if (columnCount > 0) return {padded(columnCount), padded(columnCount), 0};
    // With a free column count, one column is the least, and a roughly square grid is preferred: 7
    // children ask for 3 columns.
    return {padded(1), padded(static_cast<int>(std::ceil(std::sqrt(count)))), 0};
}

void GridLayoutGroup::ApplyLayout(int axis) {
    const std::vector<RectTransform*>& children = ArrangedChildren();
    const int count = static_cast<int>(children.size());
    const int columns = Columns(count);
    // `Columns` never exceeds the number of children unless there are none, so a short single row
    // is aligned by the cells it really fills.
    const float start = StartOf(axis, Extent(axis, axis == 0 ? columns : (count + columns - 1) / columns));
    for (int i = 0; i < count; ++i) {
        // Child 5 of a grid with 3 columns lands in column 2 of row 1, both counted from 0.
        const auto cell = static_cast<float>(axis == 0 ? i % columns : i / columns);
        children[i]->PlaceAlong(axis, start + cell * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

int GridLayoutGroup::Columns(int childCount) const {
    constexpr float kRounding = 0.001f;
    const float step = cellSize.x + spacing.x;
    // The last cell has no gap after it, so one spacing is added to the room before dividing: a
    // room of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. `kRounding` keeps
    // a quotient just under a whole number from losing a column.
    const float fitting = step > 0 ? (Room(0) + spacing.x) / step + kRounding : 1;
    const float wanted = columnCount > 0 ? static_cast<float>(columnCount) : fitting;
    // The lower limit is applied last, so the result is at least 1 even without children and
    // callers can divide by it.
    return static_cast<int>(std::max(1.f, std::min(wanted, static_cast<float>(childCount))));
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    // Three cells of 100 with gaps of 10 take 320. No cells take 0 rather than a negative gap.
    return cells > 0 ? static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
}

void Describe(EnumBuilder<FitMode>& type) {
    type.Member("Unconstrained", FitMode::Unconstrained)
        .Member("MinSize", FitMode::MinSize)
        .Member("PreferredSize", FitMode::PreferredSize);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    type.Base<Component>()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::ApplyLayout(int axis) {
    if (FitAlong(axis) == FitMode::Unconstrained) return;
    // The measurement covers a layout group on the same object too, so the object can wrap itself
    // around its children.
    const LayoutSizes sizes = MeasureLayout(GetRectTransform(), axis);
    GetRectTransform().SetSizeAlong(axis, FitAlong(axis) == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace engine
