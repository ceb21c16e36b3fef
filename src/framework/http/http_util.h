#pragma once

#include <optional>

#include "engine/net/http_exchange.h"
#include "framework/core/error.h"

class HttpRequest;
class HttpURL;

/// Between the framework's requests and errors and those of the transport.
class HttpUtil {
public:
    // These answer none, and set `error`, for a URL that is malformed, neither http nor https, or not secure
    // enough for the request.
    static std::optional<engine::HttpWebRequest> GenHttpWebRequest(HttpRequest& request,
                                                                   std::optional<Error>& error);
    /// The request must have a candidate URL.
    static std::optional<engine::HttpWebRequest> GenCandidateHttpWebRequest(const HttpRequest& request,
                                                                            std::optional<Error>& error);
    static std::optional<engine::HttpWebRequest> GenWithHttpURL(const HttpRequest& request,
                                                                const HttpURL& url,
                                                                std::optional<Error>& error);

    static Error GenHttpError(const engine::HttpFailure& failure);
    /// Whether the request was not sent, or a redirect of it not followed, for where it would go: neither
    /// http nor https, or not secure enough for it.
    static bool IsRefusal(const std::optional<Error>& error);
    /// Whether another host is worth a try.
    static bool IsHostError(const std::optional<Error>& error);
};
