/*
 * Turns host names and numeric addresses into socket addresses through getaddrinfo, and back into
 * text and port numbers. Resolve and Parse share one lookup and differ only in a flag that limits
 * Parse to numeric input. Each Endpoint keeps its own copy of the address, so it outlives the list
 * it was read from.
 */
#include "engine/net/endpoint.h"

#include <cstring>
#include <memory>
#include <utility>

#include <netdb.h>
#include <netinet/in.h>

namespace engine {

namespace {

std::vector<Endpoint> LookUp(const std::string& host, int port, int flags) {
    // c_str() would end at an embedded zero byte, and a shorter name than the given one would be
    // looked up.
    if (!std::in_range<uint16_t>(port) || host.find('\0') != std::string::npos) return {};
    // Without a socket type every address would be listed once per type.
    const addrinfo hints{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &first) != 0) return {};
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(first, freeaddrinfo);

    std::vector<Endpoint> endpoints;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        endpoints.emplace_back(entry->ai_addr, entry->ai_addrlen);
    }
    return endpoints;
}

}  // namespace

Endpoint::Endpoint(const sockaddr* address, socklen_t size) : m_size(size) {
    std::memcpy(&m_storage, address, size);
}

std::vector<Endpoint> Endpoint::Resolve(const std::string& host, int port) {
    return LookUp(host, port, 0);
}

std::optional<Endpoint> Endpoint::Parse(const std::string& address, int port) {
    const std::vector<Endpoint> found = LookUp(address, port, AI_NUMERICHOST);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::string Endpoint::Address() const {
    char text[NI_MAXHOST] = "";
    getnameinfo(Native(), m_size, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    return text;
}

uint16_t Endpoint::Port() const {
    // The port sits in network byte order in both address structures, hence ntohs.
    if (Family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(m_storage).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(m_storage).sin_port);
}

}  // namespace engine
