#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <curl/curl.h>

#include "engine/net/http_exchange.h"

namespace engine {

/// Private to `HttpTransport`: one exchange as libcurl carries it out, used on the transport's thread.
class HttpTransfer {
public:
    using Clock = std::chrono::steady_clock;

    /// `trustedCertificates` names a PEM file to use in place of the system's roots, or is empty.
    HttpTransfer(HttpWebRequest request, std::unique_ptr<HttpReceiver> receiver,
                 const std::string& trustedCertificates);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    void Begin(CURLM* multi);
    CURL* Handle() const { return m_easy.get(); }
    /// When the present silence becomes a time-out.
    Clock::time_point Deadline() const { return m_lastSign + m_request.timeout; }
    /// Tells the receiver how the exchange ended.
    void End(CURLcode result);

private:
    void SetConnectionOptions(const std::string& trustedCertificates);
    void SetRequestOptions();
    void SetCallbacks();
    void NoteSignOfLife() { m_lastSign = Clock::now(); }
    void TakeHeaderLine(std::string_view line);
    /// The failure of a redirect to https only that led elsewhere, after an unsupported protocol: none when
    /// the request's own URL had it.
    std::optional<HttpFailure> RefusedRedirect() const;
    bool IsHttpsOnly() const;
    /// Hands on the head, if that is still due, and the bytes. False when the exchange must end.
    bool Deliver(std::span<const uint8_t> bytes);

    HttpWebRequest m_request;
    std::unique_ptr<HttpReceiver> m_receiver;
    HttpResponse m_response;
    bool m_headDelivered = false;
    std::optional<HttpFailure> m_failure;
    Clock::time_point m_lastSign;
    curl_off_t m_uploaded = 0;
    char m_errorText[CURL_ERROR_SIZE] = "";
    CURLM* m_multi = nullptr;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace engine
