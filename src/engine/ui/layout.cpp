/*
 * Works out sizes from the bottom up and applies them from the top down, one axis at a time.
 * `MeasureLayout` merges what an object's components ask for, and controllers use the result to
 * set rectangles. A change goes through `MarkLayoutDirty`, which finds the topmost object affected
 * and requests a rebuild there, while `RebuildLayoutNow` lays out a given rectangle directly.
 */
#include "engine/ui/layout.h"

#include "engine/core/reflection.h"

namespace engine {
namespace {

bool ArrangesChildren(const SceneObject& object) {
    bool arranges = false;
    ForEachEnabled<LayoutController>(
        object, [&](const LayoutController& one) { arranges |= one.ControlsChildren(); });
    return arranges;
}

void ApplyControllers(const SceneObject& object, int axis, bool ofChildren) {
    ForEachEnabled<LayoutController>(object, [&](LayoutController& controller) {
        if (controller.ControlsChildren() == ofChildren) controller.ApplyLayout(axis);
    });
}

// The object's own size is settled first, because arranging the children depends on it. The
// children come last, once their parent has given them their sizes. The descent ends at an object
// that arranges no children.
void LayOut(const SceneObject& object, int axis) {
    ApplyControllers(object, axis, false);
    if (!ArrangesChildren(object)) return;
    ApplyControllers(object, axis, true);
    for (const Transform* child : object.GetTransform().Children()) LayOut(child->Owner(), axis);
}

}  // namespace

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Base<Component>()
        .Field("minSize", &LayoutElement::m_minSize)
        .Field("preferredSize", &LayoutElement::m_preferredSize)
        .Field("flexibleSize", &LayoutElement::m_flexibleSize)
        .Field("ignoreLayout", &LayoutElement::m_ignoreLayout);
}

LayoutSizes LayoutElement::Sizes(int axis) const {
    return {m_minSize[axis], m_preferredSize[axis], m_flexibleSize[axis]};
}

void LayoutElement::SetSizes(int axis, const LayoutSizes& sizes) {
    m_minSize[axis] = sizes.min;
    m_preferredSize[axis] = sizes.preferred;
    m_flexibleSize[axis] = sizes.flexible;
    MarkLayoutDirty(Owner());
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (Assign(m_ignoreLayout, ignore)) MarkLayoutDirty(Owner());
}

// `MeasureLayout` and the groups look only at enabled elements, so switching one on or off changes
// the result.
void LayoutElement::WhenEnabled() {
    MarkLayoutDirty(Owner());
}

void LayoutElement::WhenDisabled() {
    MarkLayoutDirty(Owner());
}

LayoutSizes MeasureLayout(const RectTransform& rect, int axis) {
    // Starting from zero makes negative answers drop out of the maximum below.
    LayoutSizes sizes{0, 0, 0};
    ForEachEnabled<LayoutSource>(rect.Owner(), [&](LayoutSource& source) {
        const LayoutSizes asked = source.Measure(axis);
        sizes = {std::max(sizes.min, asked.min), std::max(sizes.preferred, asked.preferred),
                 std::max(sizes.flexible, asked.flexible)};
    });
    // The element replaces the merged values rather than competing with them, so it can also make
    // an object smaller. Its negative values leave the merged ones in place.
    if (const LayoutElement* element = FindEnabled<LayoutElement>(rect.Owner())) {
        const LayoutSizes given = element->Sizes(axis);
        if (given.min >= 0) sizes.min = given.min;
        if (given.preferred >= 0) sizes.preferred = given.preferred;
        if (given.flexible >= 0) sizes.flexible = given.flexible;
    }
    // Applied last because an override may raise only the minimum: a preferred 80 with a minimum
    // of 100 becomes 100.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void MarkLayoutDirty(SceneObject& object) {
    // A child's size can shift its siblings and change what its parent asks for, so the climb goes
    // on as long as the parent arranges its children.
    SceneObject* root = &object;
    while (ParentOf(*root) && ArrangesChildren(*ParentOf(*root))) root = ParentOf(*root);
    // With no controller here, nothing would act on a rebuild.
    if (!FindEnabled<LayoutController>(*root)) return;
    if (auto* rect = root->FindComponent<RectTransform>()) rect->RequestRebuild(RebuildPass::Layout);
}

void RebuildLayoutNow(RectTransform& rect) {
    // The whole tree gets its widths before any height is measured, as a height may depend on the
    // final width.
    for (int axis = 0; axis < 2; ++axis) LayOut(rect.Owner(), axis);
}

}  // namespace engine
