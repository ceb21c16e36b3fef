#pragma once

#include "engine/motion/routine.h"
#include "engine/ui/pointer_event.h"
#include "widgets/common/animated_widget.h"
#include "widgets/common/callbacks.h"

/// Tells a click from a double click, and so reports either only `interval` seconds after the first click.
class RyDoubleClick final : public AnimatedWidget, public engine::PointerClickHandler {
public:
    static void Describe(engine::TypeBuilder<RyDoubleClick>& type);

    void OnPointerClick(engine::PointerEvent& event) override;
    /// Waits for further clicks, then reports what they came to.
    engine::Routine DoubleTapInterval();

    float interval = 0.2f;
    PlainCallback onClick;
    PlainCallback onDoubleClick;

private:
    void WhenEnabled() override { m_taps = 0; }

    int m_taps = 0;
};

/// Tells a short press from a long one, which repeats while it is held. It hands drags on, so that a list
/// around it still scrolls.
class RyLongTouchButton final : public AnimatedWidget,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler,
                                public engine::PointerExitHandler,
                                public engine::BeginDragHandler,
                                public engine::DragHandler,
                                public engine::EndDragHandler {
public:
    static void Describe(engine::TypeBuilder<RyLongTouchButton>& type);

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    /// Called `longPressTime` after the press.
    void ExecuteLongClickHandler();

    float longPressTime = 0.5f;
    float pressInterval = 0.2f;  ///< Seconds between repeats.

    /// The press has become a long one.
    ObjectCallback onLongClickEnterHandler;
    /// A repeat.
    ObjectCallback onLongClickExectuteHandler;
    /// A short click.
    ObjectCallback onLongClickUpHandler;
    /// The pointer has left. The number is that of all long presses so far.
    engine::Delegate<void(const engine::Ref<engine::SceneObject>&, int)> onLongClickExitHandler;

private:
    enum class Press { None, BeforeRepeats, Repeating };

    void WhenEnabled() override { m_press = Press::None; }
    void EveryFrame() override;
    /// Answers how far it had got.
    Press EndPress();

    float m_startLongPressTime = 1;  ///< Seconds before the repeats begin to count.
    Press m_press = Press::None;
    float m_time = 0;
    bool m_hasEntered = false;
    int m_longPresses = 0;
};
