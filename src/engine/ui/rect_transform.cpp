/*
 * Ties a transform's local x and y to anchors, pivot and size. Changes go through `Apply`, which
 * writes the transform and, if the rectangle has changed, applies the children again and notifies
 * the components. In the other direction, `AnchoredPosition` compares the transform with the last
 * placement to take in moves made elsewhere.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::m_anchorMin)
        .Field("anchorMax", &RectTransform::m_anchorMax)
        .Field("pivot", &RectTransform::m_pivot)
        .Field("anchoredPosition", &RectTransform::m_placement)
        .Field("sizeDelta", &RectTransform::m_sizeDelta);
}

void RectTransform::Placement::Describe(TypeBuilder<Placement>& type) {
    type.Field("x", &Placement::x)
        .Field("y", &Placement::y)
        .Field("local", &Placement::local)
        .Field("isApplied", &Placement::isApplied);
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec2 local(GetTransform().LocalPosition());
    // An untouched transform gives back the stored numbers, free of rounding from a subtraction.
    if (local == m_placement.local) return m_placement.Anchored();
    // Counts from the anchor point of the last `Apply`, not from the parent's present one, so that
    // a resized parent does not alter the result. Placed at 60 for an anchored 10, that point is
    // 50; a transform since moved to 75 gives 25.
    return local - (m_placement.isApplied ? m_placement.local - m_placement.Anchored() : AnchorPoint());
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    // Read before the anchors change, since `AnchorPoint` uses them while no placement is applied.
    // The anchored position is kept, so it is the transform that moves.
    const Vec2 position = AnchoredPosition();
    m_anchorMin = min;
    m_anchorMax = max;
    Apply(position);
}

void RectTransform::SetPivot(const Vec2& pivot) {
    const Vec2 position = AnchoredPosition();
    m_pivot = pivot;
    Apply(position);
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
    Apply(position);
}

void RectTransform::SetSizeDelta(const Vec2& delta) {
    if (Assign(m_sizeDelta, delta)) Apply(AnchoredPosition());
}

void RectTransform::SetOffsets(const Vec2& min, const Vec2& max) {
    m_sizeDelta = max - min;
    // Offsets (10, 20) and (110, 60) give a size delta of (100, 40) and, with the pivot at 0.5, an
    // anchored position of (60, 40).
    Apply(min + m_sizeDelta * m_pivot);
}

void RectTransform::SetSizeAlong(int axis, float size) {
    Vec2 delta = m_sizeDelta;
    // The anchors' share is taken off: 200 wide between anchors that span 300 needs a delta of
    // -100.
    delta[axis] = size - AnchorSpan()[axis];
    SetSizeDelta(delta);
}

void RectTransform::PlaceAlong(int axis, float inset, float size) {
    Vec2 position = AnchoredPosition();
    // Both anchors meet at one edge, so the span is zero on this axis and the size delta is the
    // size itself.
    m_anchorMin[axis] = m_anchorMax[axis] = axis == 0 ? 0 : 1;
    m_sizeDelta[axis] = size;
    // The y axis points up, so an inset from the top is negative. Inset 10, size 40 and pivot 0.5
    // give 30 on x and -30 on y.
    position[axis] = (axis == 0 ? inset : -inset - size) + size * m_pivot[axis];
    Apply(position);
}

void RectTransform::Stretch() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    SetOffsets({}, {});
}

Vec2 RectTransform::Size() const {
    return AnchorSpan() + m_sizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    return {-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
}

RectTransform* RectTransform::Parent() const {
    const SceneObject* parent = ParentOf(Owner());
    return parent ? parent->FindComponent<RectTransform>() : nullptr;
}

std::optional<Vec3> RectTransform::ScreenToWorldPoint(const Vec2& screenPoint,
                                                      const Ref<Camera>& camera) const {
    const Transform& transform = GetTransform();
    // An overlay has no camera; there, screen pixels serve directly as world x and y.
    const Ray ray =
        camera ? camera->ScreenPointToRay(screenPoint) : Ray{Vec3(screenPoint, -Canvas::kOverlayDepth)};
    const std::optional<float> distance =
        Plane::Through(transform.Position(), transform.Forward()).Raycast(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(const Vec2& screenPoint,
                                                      const Ref<Camera>& camera) const {
    const std::optional<Vec3> point = ScreenToWorldPoint(screenPoint, camera);
    return point ? std::optional(Vec2(GetTransform().InverseTransformPoint(*point))) : std::nullopt;
}

bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint, const Ref<Camera>& camera) const {
    const std::optional<Vec2> point = ScreenToLocalPoint(screenPoint, camera);
    if (!point || !GetRect().Contains(*point)) return false;
    // At scale 0 every point maps to the pivot.
    const Vec3 scale = GetTransform().WorldScale();
    return scale.x != 0 && scale.y != 0;
}

void RectTransform::WhenEnabled() {
    MarkLayoutDirty(Owner());
}

void RectTransform::WhenDisabled() {
    MarkLayoutDirty(Owner());
}

void RectTransform::WhenChildrenChanged() {
    // An inactive object marks nothing here; `WhenEnabled` marks its layout later.
    if (!Owner().ActiveInHierarchy()) return;
    MarkLayoutDirty(Owner());
    if (Canvas* canvas = Canvas::FindSorting(Owner())) canvas->MarkHierarchyDirty();
}

void RectTransform::Rebuild(RebuildPass) {
    RebuildLayoutNow(*this);
}

Vec2 RectTransform::AnchorPoint() const {
    const RectTransform* parent = Parent();
    if (!parent) return {};
    const Rect rect = parent->GetRect();
    // The pivot picks the point between the anchors: in a parent from -100 to 100, anchors 0 and
    // 0.5 with pivot 0.5 give -50.
    return rect.Min() + rect.Size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

Vec2 RectTransform::AnchorSpan() const {
    // Anchors that coincide span nothing whatever the parent's size, which saves looking it up.
    const RectTransform* parent = m_anchorMin == m_anchorMax ? nullptr : Parent();
    return parent ? parent->Size() * (m_anchorMax - m_anchorMin) : Vec2();
}

void RectTransform::Reattach() {
    // Makes `AnchoredPosition` measure a moved transform from the present parent's anchor point.
    // One still at its last placement keeps its anchored position and is moved to fit.
    m_placement.isApplied = false;
    Apply(AnchoredPosition());
}

void RectTransform::Apply(const Vec2& anchoredPosition) {
    m_placement = {anchoredPosition.x, anchoredPosition.y, AnchorPoint() + anchoredPosition, true};
    Transform& transform = GetTransform();
    if (Vec2(transform.LocalPosition()) != m_placement.local)
        transform.SetLocalPosition({m_placement.local, transform.LocalPosition().z});

    // A mere move ends here: children are placed in this object's own space, which moves with it.
    // The first call gets past, as nothing has been announced yet.
    if (!Assign(m_announced, GetRect())) return;
    for (const Transform* child : transform.Children()) {
        // Comes before the check for being active, so that children of an inactive object are
        // fitted too. The descent stops at a child whose own rectangle stays the same.
        if (auto* rect = child->Owner().FindComponent<RectTransform>()) rect->Apply(rect->AnchoredPosition());
    }
    if (!IsActiveAndEnabled()) return;
    MarkLayoutDirty(Owner());
    ForEachEnabled<UiComponent>(Owner(), [](UiComponent& component) { component.WhenRectChanged(); });
}

}  // namespace engine
