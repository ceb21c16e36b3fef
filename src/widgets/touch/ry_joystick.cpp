/*
 * Turns pointer events into the deflection of an on-screen stick and moves its knob. Press and
 * drag both go through GetJoyStickAxis(), which places the knob and yields the offset that
 * m_touchedAxis keeps for the handlers and for EveryFrame(). Lifting the finger, or disabling the
 * stick during a touch, ends in LetGo(). WhenStarted() has to come first, as it measures the
 * radius and the rest position.
 */
#include "widgets/touch/ry_joystick.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

/// An offset that was cut to the radius may come out a rounding error short of it.
constexpr float kRimShare = 0.9999f;

}  // namespace

void Describe(EnumBuilder<JoystickDir>& type) {
    type.Member("Horizontal", JoystickDir::Horizontal)
        .Member("Vertical", JoystickDir::Vertical)
        .Member("Both", JoystickDir::Both);
}

void RyJoystick::Describe(TypeBuilder<RyJoystick>& type) {
    type.Base<Component>()
        .Field("dir", &RyJoystick::dir)
        .Field("bg", &RyJoystick::bg)
        .Field("relocateSpeed", &RyJoystick::relocateSpeed);
}

void RyJoystick::WhenStarted() {
    m_radius = bg->Size().x / 2;
    m_originPosition = GetRectTransform().AnchoredPosition();
}

bool RyJoystick::IsAtRim(const Vec2& offset) const {
    return glm::length(offset) >= m_radius * kRimShare;
}

// At the rim the length is made exactly 1; further in, the offset is divided by the radius: with a
// radius of 50, (25, 0) gives (0.5, 0).
Vec2 RyJoystick::TouchedAxis() const {
    return IsAtRim(m_touchedAxis) ? Normalized(m_touchedAxis) : m_touchedAxis / m_radius;
}

Vec2 RyJoystick::GetJoyStickAxis(const PointerEvent& event) {
    RectTransform& knob = GetRectTransform();
    // Without a point the knob stays put, and the offset comes from where it is.
    if (const std::optional<Vec3> point = knob.ScreenToWorldPoint(event.position, event.PressCamera())) {
        GetTransform().SetPosition(*point);
        Vec3 local = GetTransform().LocalPosition();
        if (dir == JoystickDir::Horizontal) local.y = 0;
        if (dir == JoystickDir::Vertical) local.x = 0;
        GetTransform().SetLocalPosition(local);
    }
    Vec2 offset = knob.AnchoredPosition() - m_originPosition;
    if (IsAtRim(offset)) {
        offset = Normalized(offset) * m_radius;
        knob.SetAnchoredPosition(offset);
    }
    return offset;
}

void RyJoystick::OnPointerDown(PointerEvent& event) {
    m_isTouched = true;
    m_touchedAxis = GetJoyStickAxis(event);
    OnJoyStickTouchBegin(TouchedAxis());
}

void RyJoystick::OnDrag(PointerEvent& event) {
    m_touchedAxis = GetJoyStickAxis(event);
    OnJoyStickTouchMove(TouchedAxis());
}

void RyJoystick::OnPointerUp(PointerEvent& /*event*/) {
    LetGo();
}

void RyJoystick::WhenDisabled() {
    if (m_isTouched) LetGo();
}

void RyJoystick::LetGo() {
    // Cleared before the handlers run, so that one that disables the stick causes no second end
    // through WhenDisabled().
    m_isTouched = false;
    m_touchedAxis = {};
    GetRectTransform().SetAnchoredPosition(m_originPosition);
    OnJoyStickTouchEnd();
}

void RyJoystick::EveryFrame() {
    if (m_isTouched && IsAtRim(m_touchedAxis)) OnJoyStickTouchMove(TouchedAxis());
    RectTransform& knob = GetRectTransform();
    if (SqrLength(knob.AnchoredPosition()) <= SqrLength(m_originPosition)) return;
    // After LetGo() the axis is zero, and this moves nothing.
    knob.SetAnchoredPosition(knob.AnchoredPosition() - TouchedAxis() * Time::Delta() * relocateSpeed);
}
