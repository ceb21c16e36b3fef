/*
 * Looks a peer up by name, filling an empty or dead map slot with a new one.
 */
#include "net/peers/peer_mgr.h"

#include "net/peers/network_peer.h"

engine::Ref<NetworkPeer> PeerMgr::Get(const std::string& name) {
    engine::Ref<NetworkPeer>& peer = m_peersDic[name];
    if (!peer) {
        peer = engine::SceneObject::Create(name, &GetTransform()).AddComponent<NetworkPeer>();
        peer->SetName(name);
    }
    return peer;
}
