#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace engine {

/// An IPv4 or IPv6 address with a port.
class Endpoint {
public:
    Endpoint(const sockaddr* address, socklen_t size);

    /// The addresses of a host, best first; empty when it has none or the port is out of range. May block.
    static std::vector<Endpoint> Resolve(const std::string& host, int port);
    /// Nothing unless `address` is written as numbers. Never asks a name server.
    static std::optional<Endpoint> Parse(const std::string& address, int port);

    std::string Address() const;
    uint16_t Port() const;
    int Family() const { return m_storage.ss_family; }
    const sockaddr* Native() const { return reinterpret_cast<const sockaddr*>(&m_storage); }
    socklen_t NativeSize() const { return m_size; }

private:
    sockaddr_storage m_storage{};
    socklen_t m_size;
};

}  // namespace engine
