/*
 * Turns framework requests into transport requests, and transport failures into framework errors.
 * The two public builders differ only in the URL they pick and meet in GenWithHttpURL, which
 * checks that URL before it fills in the request. GenHttpError keeps the transport's own failure
 * kind in NativeCode beside the coarser Code. IsRefusal and IsHostError need both, since several
 * kinds share one Code. Nothing is remembered between calls.
 */
#include "framework/http/http_util.h"

#include "engine/net/http_transport.h"
#include "framework/http/http_request.h"

namespace {

using Kind = engine::HttpFailureKind;

// Groups the transport's failure kinds into framework codes. A protocol error passes its status
// through unchanged, so a status of 404 gives code 404 and not one of the ErrorCode constants.
int CodeOf(const engine::HttpFailure& failure) {
    switch (failure.kind) {
        case Kind::kNameResolution:
        case Kind::kProxyNameResolution: return ErrorCode::HttpDNSLookupFailed;
        case Kind::kConnect:
        case Kind::kReceive:
        case Kind::kSend:
        case Kind::kConnectionClosed: return ErrorCode::HttpNetworkConnectionLost;
        case Kind::kProtocolError: return failure.status;
        case Kind::kTrust: return ErrorCode::HttpServerCertificateUntrusted;
        case Kind::kSecureChannel: return ErrorCode::HttpSecureConnectionFailed;
        case Kind::kServerProtocolViolation:
        case Kind::kRefusedRedirect: return ErrorCode::HttpCannotParseResponse;
        case Kind::kTimeout: return ErrorCode::HttpTimeout;
        case Kind::kUnknown: return 0;
        // Leaves the switch for HttpOtherError below, whereas kUnknown above answers 0.
        case Kind::kCanceled: break;
    }
    return ErrorCode::HttpOtherError;
}

// Answers none for a usable URL. A verdict without a case here would also end at nullopt and pass
// as usable, so a new one needs its own case.
std::optional<Error> UrlError(const std::string& url) {
    switch (engine::HttpTransport::CheckUrl(url)) {
        case engine::UrlVerdict::kUnsupportedScheme:
            return Error{.Domain = ErrorDomain::Http,
                         .Code = ErrorCode::HttpUnsupportURL,
                         .Description = "The URL is neither http nor https"};
        case engine::UrlVerdict::kMalformed:
            return Error{.Domain = ErrorDomain::Http,
                         .Code = ErrorCode::HttpBadUrl,
                         .Description = "The URL is malformed"};
        case engine::UrlVerdict::kUsable: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::HttpWebRequest> HttpUtil::GenHttpWebRequest(HttpRequest& request,
                                                                  std::optional<Error>& error) {
    return GenWithHttpURL(request, request.GetFinalURL(), error);
}

std::optional<engine::HttpWebRequest> HttpUtil::GenCandidateHttpWebRequest(const HttpRequest& request,
                                                                           std::optional<Error>& error) {
    return GenWithHttpURL(request, request.CurCandidateURL().value(), error);
}

std::optional<engine::HttpWebRequest> HttpUtil::GenWithHttpURL(const HttpRequest& request, const HttpURL& url,
                                                               std::optional<Error>& error) {
    // Overwrites whatever the caller had in `error`, so an error left from an earlier attempt
    // cannot block this one.
    error = UrlError(url.Url());
    // Asked only when the URL itself is usable, so that a malformed URL keeps its more exact
    // error.
    if (!error && request.IsSecureOnly() && !engine::HttpTransport::IsSecure(url.Url())) {
        error = Error{.Domain = ErrorDomain::Http,
                      .Code = ErrorCode::HttpUnsupportURL,
                      .Description = url.Url() + " is neither https nor on this machine"};
    }
    if (error) return std::nullopt;
    // A body forces POST, whatever HttpMethod says. The demand for security is passed on as well,
    // because the check above sees only the first URL and not where a redirect leads.
    return engine::HttpWebRequest{.url = url.Url(),
                                  .method = request.HttpBody() ? "POST" : request.HttpMethod(),
                                  .body = request.HttpBody(),
                                  .timeout = std::chrono::seconds(request.Timeout()),
                                  .httpsRedirectsOnly = request.IsSecureOnly()};
}

Error HttpUtil::GenHttpError(const engine::HttpFailure& failure) {
    return {.Code = CodeOf(failure),
            .NativeCode = static_cast<int>(failure.kind),
            .Description = failure.message};
}

// A refusal before sending is known by its domain and code, as GenWithHttpURL sets them. A refused
// redirect is known only by its native kind, because CodeOf gives it the same
// HttpCannotParseResponse as a server's protocol violation. A malformed URL has HttpBadUrl and
// does not count.
bool HttpUtil::IsRefusal(const std::optional<Error>& error) {
    return error && ((error->Domain == ErrorDomain::Http && error->Code == ErrorCode::HttpUnsupportURL) ||
                     Kind{error->NativeCode} == Kind::kRefusedRedirect);
}

bool HttpUtil::IsHostError(const std::optional<Error>& error) {
    if (!error) return false;
    const Kind kind{error->NativeCode};
    // The kind is tested for kSend because its code, HttpNetworkConnectionLost, also stands for
    // kReceive, which does not count here.
    return error->Code == ErrorCode::HttpCannotFindHost || error->Code == ErrorCode::HttpDNSLookupFailed ||
           error->Code == ErrorCode::HttpCannotConnectToHost || kind == Kind::kSend || kind == Kind::kTimeout;
}
