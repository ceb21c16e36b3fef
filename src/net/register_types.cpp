/*
 * Makes the peer components known to the engine's component registry.
 */
#include "net/register_types.h"

#include "engine/scene/component_type.h"
#include "net/peers/network_peer.h"
#include "net/peers/peer_mgr.h"

void RegisterNetTypes() {
    engine::RegisterComponents<NetworkPeer, PeerMgr>();
}
