#include "framework/core/shake_mgr.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "framework/core/taptic_mgr.h"
#include "framework/core/vibrate.h"

namespace {

constexpr float kMillisecondsPerUnit = 10'000;

}  // namespace

void ShakeMgr::Describe(engine::TypeBuilder<ShakeMgr>& type) {
    type.Base<Component>()
        .Field("gap", &ShakeMgr::gap)
        .Field("canShake", &ShakeMgr::canShake)
        .Field("isShake", &ShakeMgr::isShake);
}

void ShakeMgr::SetShake(float time, int /*repeat*/) {
    if (!canShake || !isShake) return;
    m_curTime = 0;
    canShake = false;
    Vibrate::DoVibrate(static_cast<int64_t>(time * kMillisecondsPerUnit));
}

void ShakeMgr::Taptic(Zol::Feedback type) {
    using enum Zol::Feedback;
    using Zol::TapticMgr;
    switch (type) {
        case NotificationSuccess: return TapticMgr::Notification(Zol::NotificationFeedback::Success);
        case NotificationWarning: return TapticMgr::Notification(Zol::NotificationFeedback::Warning);
        case NorificationError: return TapticMgr::Notification(Zol::NotificationFeedback::Error);
        case ImpactLight: return TapticMgr::Impact(Zol::ImpactFeedback::Light);
        case ImpactMedium: return TapticMgr::Impact(Zol::ImpactFeedback::Medium);
        case ImpactHeavy: return TapticMgr::Impact(Zol::ImpactFeedback::Heavy);
        case Selection: return TapticMgr::Selection();
    }
}

void ShakeMgr::EveryFrame() {
    m_curTime += engine::Time::Delta();
    canShake = gap <= m_curTime;
}
