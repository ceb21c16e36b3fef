#pragma once

#include <atomic>

#include "engine/core/bytes.h"
#include "engine/net/socket.h"

class FrameReader;

/// The socket of one connection, and the way bytes cross it. It is never used for a second one, so a receive
/// thread that is still winding down cannot touch its successor's state. Failures throw
/// `engine::SocketError`.
class Transport {
public:
    virtual ~Transport() = default;

    /// On the receive thread: waits until the connection stands (true) or is stopped.
    virtual bool EndConnect() = 0;
    /// On the receive thread: waits for bytes and hands them over. False when no more will come.
    virtual bool OnThreadUpdate(FrameReader& frames) = 0;
    /// On any thread, once connected. Answers how many bytes have left already.
    virtual int SendMessage(engine::ByteView bytes) = 0;

    /// On any thread: ends every wait, now and later.
    void Stop(bool connected) {
        m_running = false;
        m_waker.Wake();
        if (connected) m_socket.Shutdown();
    }
    bool IsRunning() const { return m_running; }
    const engine::Socket& GetSocket() const { return m_socket; }

protected:
    Transport(const engine::Endpoint& server, engine::SocketType type) : m_socket(server, type) {}

    engine::Socket m_socket;
    engine::Waker m_waker;

private:
    std::atomic<bool> m_running = true;
};
