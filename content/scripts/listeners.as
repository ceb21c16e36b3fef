namespace Game {

/// Subscriptions to the host's events that end together.
class Listeners {
    void Listen(const string&in id, ObjectAction@ listener) {
        CrossCtxEvtManager::AddEvtListener(id, listener);
        m_ids.insertLast(id);
        m_listeners.insertLast(listener);
    }

    void Clear() {
        for (uint i = 0; i < m_ids.length(); i++) CrossCtxEvtManager::RemoveEvtListener(m_ids[i], m_listeners[i]);
        m_ids.resize(0);
        m_listeners.resize(0);
    }

    private array<string> m_ids;
    private array<ObjectAction@> m_listeners;
}

}
