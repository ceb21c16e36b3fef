#pragma once

#include <map>
#include <string>

#include "framework/core/singleton.h"

class NetworkPeer;

/// Keeps the network peers by name, each on a child of its own object, so that they outlive scene loads.
class PeerMgr : public Zol::SingletonComponentNoDestroy<PeerMgr> {
public:
    /// The peer of that name, which is made on first use and again after it was destroyed.
    engine::Ref<NetworkPeer> Get(const std::string& name);

private:
    std::map<std::string, engine::Ref<NetworkPeer>> m_peersDic;
};
