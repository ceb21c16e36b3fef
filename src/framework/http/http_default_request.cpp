/*
 * Starts GET and POST exchanges that share one callback slot. The three public starts build a
 * request and meet in `Start`, which overwrites the slot, so an older exchange calls the newest
 * callback when it ends. Once no exchange holds the slot, the weak pointer is empty and the next
 * start makes a new one.
 */
#include "framework/http/http_default_request.h"

#include "engine/core/console.h"
#include "engine/core/json.h"
#include "framework/http/http_data_task.h"

void HttpDefaultRequest::StartGet(const std::string& url, Callback callback) {
    Start(HttpRequest(url), std::move(callback));
    engine::Console::Warning("http req get: " + url);
}

void HttpDefaultRequest::StartPost(const std::string& url, const TextMap& fields, Callback callback) {
    HttpRequest request(url);
    request.SetPostMethod();
    for (const auto& [key, value] : fields) request.AddParam(key, value);
    Start(std::move(request), std::move(callback));
}

void HttpDefaultRequest::StartPostJson(const std::string& url, const TextMap& fields, Callback callback) {
    HttpRequest request(url);
    request.SetPostMethod();
    // Has to be set before the log line, which dereferences the optional body.
    request.SetHttpBody(ToJsonText(fields));
    engine::Console::Warning("body:" + *request.HttpBody());
    Start(std::move(request), std::move(callback));
}

void HttpDefaultRequest::Start(HttpRequest request, Callback callback) {
    std::shared_ptr<Callback> handler = m_handler.lock();
    if (!handler) m_handler = handler = std::make_shared<Callback>();
    *handler = std::move(callback);
    // Capturing the pointer by value is what keeps the slot alive until the task lets go of this
    // function.
    const auto finish = [handler](HttpDataTask&, const auto& data, const auto& error) {
        if (error) engine::Console::Warning("http recv: " + data.value_or(""));
        // A copy, because the callback may start this request again and so replace itself.
        const Callback current = *handler;
        current(data, error);
    };
    HttpDataTask::Start(std::move(request), finish);
}

std::string ToJsonText(const TextMap& fields) {
    engine::Json::Members members;
    for (const auto& [key, value] : fields) members.push_back({key, value});
    return engine::Json(std::move(members)).ToText();
}
