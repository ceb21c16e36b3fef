#pragma once

#include "engine/ui/pointer_event.h"
#include "widgets/common/callbacks.h"

/// What a component implements to follow a drag from its beginning to its end.
struct WholeDragHandler : engine::BeginDragHandler, engine::DragHandler, engine::EndDragHandler {};

/// An item whose drag carries a copy of a template across the screen. The pointer passes through the copy, so
/// that drop areas hear of it.
class RyDragable final : public engine::Component, public WholeDragHandler {
public:
    using VoidDelegate = ObjectCallback;

    static void Describe(engine::TypeBuilder<RyDragable>& type);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    engine::Shared<engine::Template> copyTemplate;  ///< Without one, drags are ignored.
    engine::Ref<engine::Transform> container;       ///< The copy's parent.
    engine::Ref<engine::Camera> renderCam;          ///< The canvas's; none on an overlay.

    // Each takes the copy.
    VoidDelegate beginHandler;
    VoidDelegate dragingHandler;
    VoidDelegate endHandler;

private:
    void WhenDisabled() override { DestroyCopy(); }
    void MoveCopyTo(const engine::Vec2& screenPoint);
    void DestroyCopy();

    engine::Ref<engine::RectTransform> m_copy;
};

/// An area that reports what is dragged over it or dropped on it, by the object on which the drag began.
class RyDropable final : public engine::Component,
                         public engine::PointerEnterHandler,
                         public engine::PointerExitHandler,
                         public engine::DropHandler {
public:
    using VoidDelegate = ObjectCallback;

    void OnPointerEnter(engine::PointerEvent& event) override { Report(enterHandler, event); }
    void OnPointerExit(engine::PointerEvent& event) override { Report(exitHandler, event); }
    void OnDrop(engine::PointerEvent& event) override { Report(dropHandler, event); }

    VoidDelegate enterHandler;
    VoidDelegate exitHandler;
    VoidDelegate dropHandler;

private:
    static void Report(const VoidDelegate& handler, const engine::PointerEvent& event);
};

enum class EAxis { kNone, kX, kY, kZ };
void Describe(engine::EnumBuilder<EAxis>& type);

/// An object of the world that follows the pointer at its distance from the camera.
class RyDragable3d : public engine::Component, public WholeDragHandler {
public:
    static void Describe(engine::TypeBuilder<RyDragable3d>& type);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    engine::Ref<engine::Camera> renderCam;
    EAxis lockAxis = EAxis::kNone;  ///< The world axis along which it does not move.

    // Each takes the pointer's screen position.
    PointCallback beginDragAction;
    PointCallback draggingAction;
    PointCallback endDragAction;

private:
    engine::Vec3 m_startPosition;
};
