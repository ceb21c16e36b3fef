#pragma once

#include <memory>
#include <string>

#include "engine/net/http_exchange.h"
#include "engine/scene/world.h"

namespace engine {

enum class UrlVerdict { kUsable, kUnsupportedScheme, kMalformed };

/// Carries all HTTP exchanges side by side on one thread of its own, which starts with the first of them,
/// so a silent server holds up neither a frame, nor a pool thread, nor another exchange. Connections are
/// kept alive between exchanges. Call it on the main thread.
class HttpTransport : public System {
public:
    HttpTransport();
    ~HttpTransport() override;

    static UrlVerdict CheckUrl(const std::string& url);
    /// Whether nobody on the way can change what comes from `url`: it is https, or plain http to this
    /// machine by a loopback address (127.0.0.0/8, ::1) or "localhost". It is read as an exchange reads it.
    static bool IsSecure(const std::string& url);

    void Send(HttpWebRequest request, std::unique_ptr<HttpReceiver> receiver);
    /// Drops every exchange in flight, promptly. Their receivers hear no more and are destroyed on the
    /// calling thread.
    void Stop();
    /// Makes later exchanges trust the certificates of a PEM file in place of the system's bundle.
    void SetTrustedCertificates(std::string path) { m_trustedCertificates = std::move(path); }

private:
    class Worker;

    std::string m_trustedCertificates;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace engine
