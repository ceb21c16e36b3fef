#include "widgets/progress/ry_image_count_down.h"

#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

void RyImageCountDown::Describe(TypeBuilder<RyImageCountDown>& type) {
    type.Base<Component>()
        .Field("seconds", &RyImageCountDown::seconds)
        .Field("circleImg", &RyImageCountDown::circleImg)
        .Field("interval", &RyImageCountDown::interval)
        .Method("CountDownStop", &RyImageCountDown::CountDownStop);
}

void RyImageCountDown::CountDown(PlainCallback completeCb, int s) {
    constexpr int kUntilCancelled = 0;
    if (s > 0) seconds = s;
    m_complete = std::move(completeCb);
    m_shownCount = 0;
    Zol::RyTimer::In(0, PlainCallback(this, &RyImageCountDown::Tick), kUntilCancelled, interval, &m_timer);
}

void RyImageCountDown::CountDownStop() {
    m_timer.Cancel();
}

void RyImageCountDown::Tick() {
    if (m_shownCount >= seconds) {
        CountDownStop();
        return std::exchange(m_complete, nullptr)();
    }
    const int left = seconds - m_shownCount++;
    GetComponent<Text>()->SetText(std::to_string(left));
    if (circleImg) circleImg->SetFillAmount(static_cast<float>(left) / static_cast<float>(seconds));
}
