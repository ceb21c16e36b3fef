#pragma once

#include <optional>

#include "engine/scene/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
void Describe(EnumBuilder<SliderDirection>& type);

/// A value between two limits that the pointer drags. The fill and the handle, both optional, are anchored
/// within their parents by the value; a fill with a filled image gets it as its amount instead.
class Slider : public Selectable, public DragHandler {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float GetValue() const { return m_value; }
    /// Limits and rounds the value, and raises `onValueChanged` if that is a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const { return InverseLerp(m_minValue, m_maxValue, m_value); }
    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    void SetRange(float min, float max);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    SceneEvent<float> onValueChanged;

protected:
    void WhenEnabled() override;

private:
    int Axis() const { return m_direction < SliderDirection::BottomToTop ? 0 : 1; }
    bool IsReversed() const;
    /// The value that the pointer's place on the track stands for, in fractions and without limits.
    std::optional<float> FractionAt(const PointerEvent& event) const;
    void ShowValue();
    /// Anchors `rect` to that stretch of its parent, in fractions of the range.
    void Span(RectTransform& rect, float from, float to) const;

    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    /// How far from its value the handle was grabbed, so that it does not jump under the finger.
    float m_grabOffset = 0;
};

}  // namespace engine
