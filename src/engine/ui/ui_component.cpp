/*
 * Looks up a component's rectangle on first use and passes its rebuild requests to the current
 * queue.
 */
#include "engine/ui/ui_component.h"

#include "engine/ui/rebuild_queue.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& UiComponent::GetRectTransform() const {
    if (!m_rectTransform) m_rectTransform = Owner().GetOrAddComponent<RectTransform>();
    return *m_rectTransform;
}

void UiComponent::RequestRebuild(RebuildPass pass) {
    // A request made while inactive is dropped, not kept for later.
    if (IsActiveAndEnabled()) RebuildQueue::Current().Add(*this, pass);
}

}  // namespace engine
