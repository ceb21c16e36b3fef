#pragma once

#include "engine/ui/pointer_event.h"
#include "widgets/common/callbacks.h"

/// Stands on the image that shows a 3D object: a sideways drag turns that object by a degree a pixel. When it
/// starts, it takes over the click and the drags of its object's `EventListener`.
class RyRawImgRefObj final : public engine::Component {
public:
    using ClickCallback = ObjectCallback;

    static void Describe(engine::TypeBuilder<RyRawImgRefObj>& type);

    void DragBeginHandler(const engine::Ref<engine::SceneObject>& object, engine::PointerEvent& event);
    void DragHandler(const engine::Ref<engine::SceneObject>& object, engine::PointerEvent& event);
    void DragEndHandler(const engine::Ref<engine::SceneObject>& object, engine::PointerEvent& event);
    /// The click that ends a drag is not reported.
    void ClickHandler(const engine::Ref<engine::SceneObject>& object, engine::PointerEvent& event);

    engine::Ref<engine::SceneObject> bindObj;

    // Each takes `bindObj`.
    ClickCallback clickCallback;
    ClickCallback dragBeginCallback;
    ClickCallback dragCallback;
    ClickCallback dragEndCallback;

private:
    void WhenStarted() override;
    /// The end of a drag does not reach an object that is switched off.
    void WhenDisabled() override { m_isDrag = false; }

    bool m_isDrag = false;
};
