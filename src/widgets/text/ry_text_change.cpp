#include "widgets/text/ry_text_change.h"

#include "engine/core/reflection.h"
#include "engine/ui/text.h"

using namespace engine;

void RyTextChange::Describe(TypeBuilder<RyTextChange>& type) {
    type.Base<Component>()
        .Field("changeSpeed", &RyTextChange::changeSpeed)
        .Field("changeTime", &RyTextChange::changeTime);
}

void RyTextChange::UpdateTextValue(int minValue, int maxValue, PlainCallback closeEvt) {
    StopAnimations();
    m_min = minValue;
    m_max = maxValue;
    m_endFun = std::move(closeEvt);
    if (!IsActiveAndEnabled()) return Show(m_max);
    StartRoutine(*this, Change());
}

Routine RyTextChange::Change() {
    m_isCounting = true;
    const double span = static_cast<double>(m_max) - m_min;
    for (double step = 0; step < changeSpeed;) {
        const double counted = span * std::min<double>(++step, changeSpeed) / changeSpeed;
        Show(static_cast<int>(m_min + counted));
        co_await Wait::Seconds(changeTime);
    }
    m_isCounting = false;
    Show(m_max);
    Notify(m_endFun);
}

void RyTextChange::WhenDisabled() {
    AnimatedWidget::WhenDisabled();
    if (std::exchange(m_isCounting, false)) Show(m_max);
}

void RyTextChange::Show(int number) {
    if (const Ref<Text> text = GetComponent<Text>()) text->SetText(std::to_string(number));
}
