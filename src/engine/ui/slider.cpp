#include "engine/ui/slider.h"

#include "engine/core/reflection.h"
#include "engine/ui/image.h"

namespace engine {

void Describe(EnumBuilder<SliderDirection>& type) {
    type.Member("LeftToRight", SliderDirection::LeftToRight)
        .Member("RightToLeft", SliderDirection::RightToLeft)
        .Member("BottomToTop", SliderDirection::BottomToTop)
        .Member("TopToBottom", SliderDirection::TopToBottom);
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("fillRect", &Slider::m_fillRect)
        .Field("handleRect", &Slider::m_handleRect)
        .Field("direction", &Slider::m_direction)
        .Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value)
        .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotify(value);
    if (m_value != before) onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = std::max(m_minValue, std::min(m_wholeNumbers ? std::round(value) : value, m_maxValue));
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    m_minValue = min;
    m_maxValue = max;
    SetValue(m_value);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    const bool onHandle =
        m_handleRect && m_handleRect->ContainsScreenPoint(event.position, event.PressCamera());
    m_grabOffset = onHandle ? FractionAt(event).value_or(0) - NormalizedValue() : 0;
    if (!onHandle) OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
    const std::optional<float> fraction = FractionAt(event);
    if (fraction && IsInteractable()) SetValue(Lerp(m_minValue, m_maxValue, *fraction - m_grabOffset));
}

void Slider::WhenEnabled() {
    Selectable::WhenEnabled();
    SetValueWithoutNotify(m_value);
}

bool Slider::IsReversed() const {
    return m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
}

std::optional<float> Slider::FractionAt(const PointerEvent& event) const {
    const Ref<RectTransform>& part = m_handleRect ? m_handleRect : m_fillRect;
    const RectTransform& track = part && part->Parent() ? *part->Parent() : GetRectTransform();
    const Rect rect = track.GetRect();
    const std::optional<Vec2> point = track.ScreenToLocalPoint(event.position, event.PressCamera());
    if (!point || rect.Size()[Axis()] <= 0) return std::nullopt;
    const float fraction = (*point - rect.Min())[Axis()] / rect.Size()[Axis()];
    return IsReversed() ? 1 - fraction : fraction;
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    if (m_handleRect) Span(*m_handleRect, fraction, fraction);
    if (!m_fillRect) return;
    const Ref<Image> image = m_fillRect->GetComponent<Image>();
    const bool isFilled = image && image->GetImageType() == ImageType::Filled;
    if (isFilled) image->SetFillAmount(fraction);
    Span(*m_fillRect, 0, isFilled ? 1 : fraction);
}

void Slider::Span(RectTransform& rect, float from, float to) const {
    Vec2 min = rect.AnchorMin(), max = rect.AnchorMax();
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    rect.SetAnchors(min, max);
}

}  // namespace engine
