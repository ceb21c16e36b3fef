#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "framework/http/http_default_request.h"

using namespace engine;

namespace {

template <auto Start>
void Post(HttpDefaultRequest& request, const std::string& url, const ScriptDictionary& fields,
          const HttpDefaultRequest::Callback& callback) {
    (request.*Start)(url, ToTextMap(fields), callback);
}

}  // namespace

void BindHttp(ScriptApi& api) {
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
