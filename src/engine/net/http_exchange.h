#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One request as it goes out. Redirects are followed, but only to http and https, and never from https
/// down to http. Server certificates are always validated.
struct HttpWebRequest {
    std::string url;
    std::string method = "GET";
    std::optional<std::string> body;  ///< Sent as JSON text.
    /// Bounds connecting and each silence of the server, not the whole transfer.
    std::chrono::milliseconds timeout{1000};
    std::optional<int64_t> rangeFrom;  ///< Asks for the bytes from this offset to the end.
    bool httpsRedirectsOnly = false;   ///< Also from a plain-http URL.
};

/// The head of the last response of an exchange, after all redirects.
struct HttpResponse {
    bool IsSuccess() const { return status / 100 == 2; }
    /// The value of the first header of that name, in any letter case; empty without one.
    std::string_view Header(std::string_view name) const;

    int status = 0;
    std::string statusDescription;
    std::vector<std::pair<std::string, std::string>> headers;
};

/// The numbers reach scripts, as the native code of an error.
enum class HttpFailureKind {
    kNameResolution = 1,
    kConnect = 2,
    kReceive = 3,
    kSend = 4,
    kCanceled = 6,       ///< The receiver threw.
    kProtocolError = 7,  ///< The server answered, but not with success.
    kConnectionClosed = 8,
    kTrust = 9,
    kSecureChannel = 10,
    kServerProtocolViolation = 11,
    kTimeout = 14,
    kProxyNameResolution = 15,
    kUnknown = 16,
    kRefusedRedirect = 17,  ///< Of a request that follows redirects to https only, to something else.
};

struct HttpFailure {
    HttpFailureKind kind = HttpFailureKind::kUnknown;
    std::string message;
    int status = 0;  ///< Of a protocol error.
};

/// Takes the outcome of one exchange, on the transport's thread. Throwing from `OnResponse` or `OnData`
/// ends the exchange with a `kCanceled` failure that carries the exception's message.
class HttpReceiver {
public:
    static constexpr size_t kMaxRead = 8192;

    virtual ~HttpReceiver() = default;

    /// Comes before any data, for every status. The body of a status outside 200..299 is not read: a
    /// protocol error follows.
    virtual void OnResponse(const HttpResponse&) {}
    /// The next piece of the body, of at most `kMaxRead` bytes.
    virtual void OnData(std::span<const uint8_t> piece) = 0;
    /// The last call, made once, unless the transport is stopped first.
    virtual void OnEnd(std::optional<HttpFailure> failure) = 0;
};

}  // namespace engine
