#include "engine/ui/scroll_rect.h"

#include <glm/common.hpp>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

/// Below these, in units per second and in units, the content comes to rest.
constexpr float kRestSpeed = 1;
constexpr float kRestDistance = 0.1f;
/// How quickly, per second, the measured speed follows the finger's.
constexpr float kVelocitySmoothing = 15;

/// The share of a pull past the content's end that it follows at first.
constexpr float kGive = 0.55f;

/// How far the content follows such a pull: ever less, and never beyond the viewport's length.
float Stretch(float pull, float viewLength) {
    return viewLength > 0 ? pull * kGive / (1 + std::abs(pull) * kGive / viewLength) : 0;
}

/// The pull that stretches it so far.
float PullFor(float stretch, float viewLength) {
    return std::abs(stretch) < viewLength ? stretch / (kGive * (1 - std::abs(stretch) / viewLength))
                                          : stretch;
}

/// Advances a critically damped spring that pulls `offset` to 0.
void Spring(float& offset, float& velocity, float duration, float seconds) {
    const float rate = 2 / std::max(duration, 0.001f);
    const float push = (velocity + rate * offset) * seconds;
    const float decay = std::exp(-rate * seconds);
    offset = (offset + push) * decay;
    velocity = (velocity - rate * push) * decay;
    if (std::abs(offset) < kRestDistance) offset = velocity = 0;
}

}  // namespace

void Describe(EnumBuilder<ScrollMovement>& type) {
    type.Member("Unrestricted", ScrollMovement::Unrestricted)
        .Member("Elastic", ScrollMovement::Elastic)
        .Member("Clamped", ScrollMovement::Clamped);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    type.Base<Component>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Rect range = Range();
    const Vec2 scrolled = range.Max() - content->AnchoredPosition();
    return {range.width > 0 ? scrolled.x / range.width : 0, range.height > 0 ? scrolled.y / range.height : 0};
}

void ScrollRect::SetNormalizedPosition(const Vec2& position) {
    const Rect range = Range();
    StopMovement();
    MoveContent(range.Max() - position * range.Size());
}

void ScrollRect::ShiftContent(const Vec2& shift) {
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
    m_lastPosition += shift;
    if (m_grip) m_grip->contentStart += shift;
}

void ScrollRect::OnPotentialDrag(PointerEvent&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    const std::optional<Vec2> point = View().ScreenToLocalPoint(event.position, event.PressCamera());
    if (!content || !point) return;
    // Content that is caught beyond its end counts as pulled there, or it would jump under the finger.
    const Vec2 position = content->AnchoredPosition(), stretch = Overshoot(position), view = View().Size();
    const Vec2 pull(PullFor(stretch.x, view.x), PullFor(stretch.y, view.y));
    m_grip = Grip{event.pointerId, *point, position - stretch + pull};
}

void ScrollRect::OnDrag(PointerEvent& event) {
    const std::optional<Vec2> point = View().ScreenToLocalPoint(event.position, event.PressCamera());
    if (!m_grip || m_grip->pointerId != event.pointerId || !content || !point) return;

    const Vec2 wanted = m_grip->contentStart + *point - m_grip->pointerStart;
    const Vec2 pull = Overshoot(wanted), view = View().Size();
    const Vec2 stretch = movementType == ScrollMovement::Elastic
                             ? Vec2(Stretch(pull.x, view.x), Stretch(pull.y, view.y))
                             : Vec2();
    MoveContent(wanted - pull + stretch);
}

void ScrollRect::OnEndDrag(PointerEvent& event) {
    if (m_grip && m_grip->pointerId == event.pointerId) m_grip.reset();
}

void ScrollRect::WhenDisabled() {
    m_grip.reset();
    StopMovement();
}

void ScrollRect::AfterFrame() {
    const float seconds = Time::RealDelta();
    if (!content || seconds <= 0) return;
    if (!m_grip) Glide(seconds);

    const Vec2 position = content->AnchoredPosition();
    if (m_grip && inertia)
        m_velocity = Lerp(m_velocity, (position - m_lastPosition) / seconds, seconds * kVelocitySmoothing);
    if (Assign(m_lastPosition, position)) onValueChanged.Invoke(NormalizedPosition());
}

Rect ScrollRect::Range() const {
    const Transform& transform = content->GetTransform();
    const Transform& viewTransform = View().GetTransform();
    const Vec2 scale(transform.LocalScale());
    const Vec2 pivot(transform.Parent() == &viewTransform
                         ? transform.LocalPosition()
                         : viewTransform.InverseTransformPoint(transform.Position()));
    const Rect view = View().GetRect();
    const Vec2 size = glm::max(content->Size() * scale, view.Size());
    // With its left bottom corner on the viewport's, the content is as far right and up as it goes.
    const Vec2 highest = content->AnchoredPosition() - pivot + view.Min() + size * content->Pivot();
    return Rect::FromMinMax(highest - (size - view.Size()), highest);
}

Vec2 ScrollRect::Overshoot(const Vec2& position) const {
    if (movementType == ScrollMovement::Unrestricted) return {};
    const Rect range = Range();
    return position - glm::clamp(position, range.Min(), range.Max());
}

void ScrollRect::MoveContent(const Vec2& position) {
    const Vec2 present = content->AnchoredPosition();
    const Vec2 next(horizontal ? position.x : present.x, vertical ? position.y : present.y);
    if (next != present) content->SetAnchoredPosition(next);
}

void ScrollRect::Glide(float seconds) {
    constexpr float kRounding = 0.01f;
    Vec2 position = content->AnchoredPosition();
    const Vec2 overshoot = Overshoot(position);
    if (m_velocity == Vec2() && SqrLength(overshoot) < kRounding * kRounding) return;

    for (int axis = 0; axis < 2; ++axis) {
        float& velocity = m_velocity[axis];
        if (movementType == ScrollMovement::Elastic && std::abs(overshoot[axis]) > kRounding) {
            float offset = overshoot[axis];
            Spring(offset, velocity, elasticity, seconds);
            position[axis] += offset - overshoot[axis];
        } else {
            velocity = inertia && std::abs(velocity) > kRestSpeed
                           ? velocity * std::pow(decelerationRate, seconds)
                           : 0;
            position[axis] += velocity * seconds;
        }
    }
    if (movementType == ScrollMovement::Clamped) {
        const Vec2 beyond = Overshoot(position);
        position -= beyond;
        m_velocity = {beyond.x == 0 ? m_velocity.x : 0, beyond.y == 0 ? m_velocity.y : 0};
    }
    MoveContent(position);
}

}  // namespace engine
