#pragma once

#include "engine/core/delegate.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_component.h"

enum class JoystickDir { Horizontal, Vertical, Both };

void Describe(engine::EnumBuilder<JoystickDir>& type);

/// The knob of an on-screen stick. It follows the pointer as far as the rim of `bg`, and rests at its anchor.
class RyJoystick : public engine::UiComponent,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::DragHandler {
public:
    static void Describe(engine::TypeBuilder<RyJoystick>& type);

    /// The deflection as a share of the radius.
    engine::Vec2 TouchedAxis() const;
    /// Puts the knob under the pointer, and answers its offset from rest in canvas units.
    engine::Vec2 GetJoyStickAxis(const engine::PointerEvent& event);

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;

    JoystickDir dir = JoystickDir::Horizontal;
    engine::Ref<engine::RectTransform> bg;
    float relocateSpeed = 5;  ///< Of the knob's drift back while the finger rests.

    engine::Multicast<engine::Vec2> OnJoyStickTouchBegin;
    /// Also in every frame in which the knob is held at the rim.
    engine::Multicast<engine::Vec2> OnJoyStickTouchMove;
    engine::Multicast<> OnJoyStickTouchEnd;

private:
    void WhenStarted() override;
    /// The finger's lifting does not reach a stick that is switched off.
    void WhenDisabled() override;
    void EveryFrame() override;

    void LetGo();
    bool IsAtRim(const engine::Vec2& offset) const;

    float m_radius = 0;
    bool m_isTouched = false;
    engine::Vec2 m_originPosition;
    engine::Vec2 m_touchedAxis;
};
