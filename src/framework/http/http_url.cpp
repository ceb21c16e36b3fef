/*
 * Splits an http or https URL into host and port and can exchange them in place. `Parse` locates
 * the host and sends it through `ReplaceHostWithPort`, so parsed and substituted hosts are treated
 * alike. An IP address is also passed to `IPV6Util`, whose `GetIPv6` answers with the IPv4 mark,
 * so the address stays as it is.
 */
#include "framework/http/http_url.h"

#include <algorithm>
#include <charconv>

#include <arpa/inet.h>
#include <strings.h>

namespace {

constexpr size_t kNowhere = std::string_view::npos;

bool HasScheme(const std::string& url, std::string_view scheme) {
    return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
}

/// Unlike the system's test, this one accepts leading zeros.
bool IsIPv4(std::string_view host) {
    // Reads at most three digits a part: 256 does not fit the byte and fails, and 1234 fails at
    // its fourth digit, where a dot is due.
    for (int part = 1;; ++part) {
        uint8_t number = 0;
        const auto [end, error] =
            std::from_chars(host.data(), host.data() + std::min<size_t>(host.size(), 3), number);
        if (error != std::errc()) return false;
        host.remove_prefix(end - host.data());
        if (part == 4) return host.empty();
        if (!host.starts_with('.')) return false;
        host.remove_prefix(1);
    }
}

bool IsIPv6(std::string_view host) {
    in6_addr address;
    const size_t zone = host.find('%');
    if (inet_pton(AF_INET6, std::string(host.substr(0, zone)).c_str(), &address) != 1) return false;
    // A zone must not be empty and goes with link-local addresses only: fe80::1%eth0 passes,
    // ::1%eth0 does not.
    return zone == kNowhere || (IN6_IS_ADDR_LINKLOCAL(&address) && !host.ends_with('%'));
}

}  // namespace

void HttpURL::Parse(std::string url) {
    *this = {};
    m_url = std::move(url);
    m_isHttps = HasScheme(m_url, "https://");
    if (!m_isHttps && !HasScheme(m_url, "http://")) return;
    m_hostStart = m_url.find("//") + 2;
    // If nothing follows the host, the count exceeds the rest of the URL and `substr` stops at its
    // end.
    m_hostWithPort = m_url.substr(m_hostStart, m_url.find_first_of("/?#", m_hostStart) - m_hostStart);
    // Passes a copy, because `SetHostWithPort` assigns to the field that the view would point
    // into.
    ReplaceHostWithPort(std::string(m_hostWithPort));
}

void HttpURL::ReplaceHostWithPort(std::string_view hostWithPort) {
    // Behind a scheme the host starts at 7 or later, so 0 means that there is none.
    if (m_hostStart == 0) return;
    SetHostWithPort(hostWithPort);
    if (!IsIP()) return;
    std::string address;
    IPV6Util::AddressFamily family;
    IPV6Util::GetIpType(m_host, m_port, address, family);
    if (address != m_host) SetHostWithPort('[' + address + (m_port.empty() ? "]" : "]:") + m_port);
}

void HttpURL::SetHostWithPort(std::string_view hostWithPort) {
    const size_t bracket = hostWithPort.starts_with('[') ? hostWithPort.find(']') : kNowhere;
    // The search starts at the closing bracket to skip the colons of an IPv6 address: [::1]:80
    // gives the host ::1 and the port 80.
    const size_t colon = hostWithPort.find(':', bracket == kNowhere ? 0 : bracket);
    m_host = bracket == kNowhere ? hostWithPort.substr(0, colon) : hostWithPort.substr(1, bracket - 1);
    m_port = colon == kNowhere ? "" : hostWithPort.substr(colon + 1);
    // Uses the length of the old host, so the field may change only afterwards.
    m_url.replace(m_hostStart, m_hostWithPort.size(), hostWithPort);
    m_hostWithPort = hostWithPort;
}

bool HttpURL::IsIP() const {
    return IPV6Util::IsIP(m_host);
}

bool IPV6Util::IsIP(std::string_view host) {
    return IsIPv4(host) || IsIPv6(host);
}

std::string IPV6Util::GetIPv6(std::string_view host, std::string_view) {
    return std::string(host) + "&&ipv4";
}

void IPV6Util::GetIpType(std::string_view serverIp, std::string_view serverPort, std::string& newServerIp,
                         AddressFamily& family) {
    const std::string answer = GetIPv6(serverIp, serverPort);
    const bool mapped = answer.ends_with("&&ipv6");
    newServerIp = mapped ? std::string_view(answer).substr(0, answer.find("&&")) : serverIp;
    family = mapped ? AddressFamily::kIPv6 : AddressFamily::kIPv4;
}
