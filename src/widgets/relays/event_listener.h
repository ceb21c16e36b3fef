#pragma once

#include "engine/ui/pointer_event.h"
#include "widgets/common/callbacks.h"

// Relays let code that is no component hear an object's events. A relay takes every event, also those it has
// no callback for, so that none reaches the objects above it.

/// Hands pointer and drag events to its callbacks, together with its own object.
class PointerRelay : public engine::EventTrigger {
public:
    using VoidDelegate =
        engine::Delegate<void(const engine::Ref<engine::SceneObject>&, engine::PointerEvent&)>;

    void OnPointerEnter(engine::PointerEvent& event) override { Notify(onEnter, Owner(), event); }
    void OnPointerExit(engine::PointerEvent& event) override { Notify(onExit, Owner(), event); }
    void OnPointerDown(engine::PointerEvent& event) override { Notify(onDown, Owner(), event); }
    void OnPointerUp(engine::PointerEvent& event) override { Notify(onUp, Owner(), event); }
    void OnPointerClick(engine::PointerEvent& event) override { Notify(onClick, Owner(), event); }
    void OnBeginDrag(engine::PointerEvent& event) override { Notify(onDragBegin, Owner(), event); }
    void OnDrag(engine::PointerEvent& event) override { Notify(onDrag, Owner(), event); }
    void OnEndDrag(engine::PointerEvent& event) override { Notify(onDragEnd, Owner(), event); }

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onDragBegin;
    VoidDelegate onDrag;
    VoidDelegate onDragEnd;
};

/// The pointer relay that scripts and widgets use.
class EventListener final : public PointerRelay {
public:
    /// The object's relay, which is added when it has none.
    static EventListener& Get(engine::SceneObject& object) {
        return object.GetOrAddComponent<EventListener>();
    }

    /// Hands an event to the nearest handler of its kind above `current`, if there is one.
    template <class Handler>
    static void PassEvent(engine::PointerEvent& event, void (Handler::*handle)(engine::PointerEvent&),
                          const engine::Transform& current) {
        engine::ExecuteEvent(engine::FindEventHandler<Handler>(engine::ParentOf(current.Owner())), handle,
                             event);
    }
};

/// A second pointer relay, whose callbacks are apart from those of the object's `EventListener`.
class DynamicEventHelper final : public PointerRelay {
public:
    static DynamicEventHelper& Get(engine::SceneObject& object) {
        return object.GetOrAddComponent<DynamicEventHelper>();
    }
};

/// Hands pointer and selection events to callbacks that take only its object.
class EventTriggerListener final : public engine::EventTrigger {
public:
    using VoidDelegate = ObjectCallback;

    static EventTriggerListener& Get(engine::SceneObject& object) {
        return object.GetOrAddComponent<EventTriggerListener>();
    }

    void OnPointerEnter(engine::PointerEvent& /*event*/) override { Notify(onEnter, Owner()); }
    void OnPointerExit(engine::PointerEvent& /*event*/) override { Notify(onExit, Owner()); }
    void OnPointerDown(engine::PointerEvent& /*event*/) override { Notify(onDown, Owner()); }
    void OnPointerUp(engine::PointerEvent& /*event*/) override { Notify(onUp, Owner()); }
    void OnPointerClick(engine::PointerEvent& /*event*/) override { Notify(onClick, Owner()); }
    void OnSelect() override { Notify(onSelect, Owner()); }
    void OnUpdateSelected() override { Notify(onUpdateSelect, Owner()); }

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
};
