/*
 * Polls the device's network state, adding up frame time until the gap is reached, and calls
 * networkChangeCallback only when the state differs from the last one seen.
 */
#include "framework/http/reachability.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/time.h"

using engine::NetworkReachability;

void Reachability::Init(float gap) {
    m_timeGap = gap;
    m_curNetStatus = CurNetStatus();
}

void Reachability::EveryFrame() {
    m_curTime += engine::Time::Delta();
    if (m_curTime < m_timeGap) return;
    m_curTime = 0;
    Compare();
}

void Reachability::WhenPauseChanged(bool paused) {
    if (paused) m_curNetStatus = NetworkReachability::NotReachable;
}

void Reachability::Compare() {
    // The new state is stored before the callback runs, so a nested Compare would not report the
    // same change twice.
    const NetworkReachability old = std::exchange(m_curNetStatus, CurNetStatus());
    if (old == m_curNetStatus) return;
    engine::Console::Warning(
        fmt::format("NetStatusChange! From {0} to {1}.", NameOf(old), NameOf(m_curNetStatus)));
    networkChangeCallback(static_cast<int>(old), static_cast<int>(m_curNetStatus));
}
