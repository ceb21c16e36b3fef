#pragma once

#include "engine/core/delegate.h"
#include "engine/platform/device.h"
#include "framework/core/singleton.h"

/// Compares the device's reachability with what it last saw, at intervals of game time, and reports changes.
/// A pause counts as losing the network, so that resuming reports it as found again.
class Reachability : public Zol::SingletonComponentAutoCreateNoDestroy<Reachability> {
public:
    enum class ReconnectStep { kWaiting, kReconnecting, kConnected };

    /// For whoever reconnects; the watch neither reads nor changes it.
    static inline ReconnectStep reconnectStep = ReconnectStep::kConnected;

    using SingletonComponent::Init;
    /// Takes the present state as known, and compares every `gap` seconds from now on.
    void Init(float gap);
    engine::NetworkReachability CurNetStatus() const { return engine::Device::Reachability(); }

    engine::Delegate<void(int oldStatus, int newStatus)> networkChangeCallback;

private:
    void EveryFrame() override;
    void WhenPauseChanged(bool paused) override;
    void Compare();

    float m_timeGap = 2;
    float m_curTime = 0;
    engine::NetworkReachability m_curNetStatus = engine::NetworkReachability::NotReachable;
};
