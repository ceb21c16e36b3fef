#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/error.h"
#include "framework/http/http_request.h"

/// One exchange whose whole answer is kept in memory, with its retries on the request's candidate hosts.
/// It lives until it has finished, whoever else lets go of it. Start it on the main thread.
class HttpDataTask : public std::enable_shared_from_this<HttpDataTask> {
public:
    /// `data` is none when no body was read, or when that is not UTF-8.
    using OnDataTaskFinish = std::function<void(HttpDataTask& task, const std::optional<std::string>& data,
                                                const std::optional<Error>& error)>;

    /// `onFinish` runs once, from the run loop, and gets every failure as an error. It does not run for an
    /// exchange that is still in flight when the application quits.
    static void Start(HttpRequest request, OnDataTaskFinish onFinish);

    const HttpRequest& Request() const { return m_rawRequest; }

private:
    friend class HttpRunLoopParam;
    class Receiver;

    HttpDataTask(HttpRequest request, OnDataTaskFinish onFinish);

    void StartWithHttpURL(const HttpURL& url);
    void StartUseCandidate() { StartWithHttpURL(m_rawRequest.CurCandidateURL().value()); }
    void OnTaskFinish();
    void NotifyFinish();
    void Clean();

    HttpRequest m_rawRequest;
    OnDataTaskFinish m_onFinish;
    // The transport's thread has these two from the start until it posts the finish message.
    std::optional<std::string> m_body;
    std::optional<Error> m_error;
};
