/*
 * Lets scripts make HTTP requests, hear of network changes and identify failures. BindHttp
 * registers the error names first, then the Reachability and Error classes and the request class.
 * A script creates an HttpDefaultRequest and starts it with a URL and a callback; the two post
 * forms pass through a shared template that converts the script's dictionary.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "framework/http/http_default_request.h"
#include "framework/http/reachability.h"

using namespace engine;

namespace {

// Start is a compile-time member pointer, so Post<&HttpDefaultRequest::StartPost> is an ordinary
// function that can be bound without a lambda. The fields pass through ToTextMap first because the
// C++ side takes a text map, not a ScriptDictionary.
template <auto Start>
void Post(HttpDefaultRequest& request, const std::string& url, const ScriptDictionary& fields,
          const HttpDefaultRequest::Callback& callback) {
    (request.*Start)(url, ToTextMap(fields), callback);
}

void BindErrorTables(ScriptApi& api) {
    api.Namespace("ErrorCode")
        .Variable("HttpBadUrl", &ErrorCode::HttpBadUrl)
        .Variable("HttpTimeout", &ErrorCode::HttpTimeout)
        .Variable("HttpUnsupportURL", &ErrorCode::HttpUnsupportURL)
        .Variable("HttpCannotFindHost", &ErrorCode::HttpCannotFindHost)
        .Variable("HttpCannotConnectToHost", &ErrorCode::HttpCannotConnectToHost)
        .Variable("HttpNetworkConnectionLost", &ErrorCode::HttpNetworkConnectionLost)
        .Variable("HttpDNSLookupFailed", &ErrorCode::HttpDNSLookupFailed)
        .Variable("HttpCannotParseResponse", &ErrorCode::HttpCannotParseResponse)
        .Variable("HttpSecureConnectionFailed", &ErrorCode::HttpSecureConnectionFailed)
        .Variable("HttpServerCertificateUntrusted", &ErrorCode::HttpServerCertificateUntrusted)
        .Variable("HttpOtherError", &ErrorCode::HttpOtherError);
    api.Namespace("ErrorDomain")
        .Variable("Http", &ErrorDomain::Http)
        .Variable("Unzip", &ErrorDomain::Unzip)
        .Variable("Update", &ErrorDomain::Update)
        .Variable("RPC", &ErrorDomain::RPC)
        .Variable("SDK", &ErrorDomain::SDK);
}

}  // namespace

void BindHttp(ScriptApi& api) {
    BindErrorTables(api);
    api.Class<Reachability, Component>("Reachability")
        .Field("networkChangeCallback", &Reachability::networkChangeCallback)
        .Statics()
        .Property("Instance", &Reachability::Instance);
    // Only getters and no constructor are registered: scripts can copy and read an Error but
    // neither build nor alter one.
    api.Class<Error>("Error")
        .Copyable()
        .Property("Domain", &Error::Domain)
        .Property("Code", &Error::Code)
        .Property("NativeCode", &Error::NativeCode)
        .Property("Description", &Error::Description);
    api.Class<HttpDefaultRequest>("HttpDefaultRequest")
        .Constructor([] { return std::make_shared<HttpDefaultRequest>(); })
        .Method("StartGet(url, callback)", &HttpDefaultRequest::StartGet)
        .Method("StartPost(url, fields, callback)", &Post<&HttpDefaultRequest::StartPost>)
        .Method("StartPostJson(url, fields, callback)", &Post<&HttpDefaultRequest::StartPostJson>);
}
