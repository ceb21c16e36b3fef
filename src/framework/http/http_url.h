#pragma once

#include <string>
#include <string_view>

/// A URL with its host picked out. One that begins with neither "http://" nor "https://" has empty host
/// texts.
class HttpURL {
public:
    HttpURL() = default;
    explicit HttpURL(std::string url) { Parse(std::move(url)); }

    void Parse(std::string url);
    /// Takes "host" or "host:port". The rest of the URL stays, also where it repeats the old host.
    void ReplaceHostWithPort(std::string_view hostWithPort);

    const std::string& Url() const { return m_url; }
    bool IsHttps() const { return m_isHttps; }
    const std::string& HostWithPort() const { return m_hostWithPort; }
    /// An IPv6 address is given without its brackets.
    const std::string& Host() const { return m_host; }
    /// Empty when the URL names none.
    const std::string& Port() const { return m_port; }
    bool IsIP() const;

private:
    void SetHostWithPort(std::string_view hostWithPort);

    std::string m_url;
    bool m_isHttps = false;
    size_t m_hostStart = 0;  ///< 0 without a known scheme.
    std::string m_hostWithPort;
    std::string m_host;
    std::string m_port;
};

/// Tells addresses from names, and asks the platform whether an IPv4 address must be reached over IPv6.
class IPV6Util {
public:
    enum class AddressFamily { kIPv4 = 2, kIPv6 = 23 };

    static bool IsIP(std::string_view host);
    /// The platform's answer, "address&&ipv4" or "address&&ipv6". This one never maps an address.
    static std::string GetIPv6(std::string_view host, std::string_view port);
    static void GetIpType(std::string_view serverIp, std::string_view serverPort, std::string& newServerIp,
                          AddressFamily& family);
};
