#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_exchange.h"
#include "framework/core/error.h"
#include "framework/http/http_request.h"
#include "framework/http/http_run_loop_param.h"

/// One download into a file, which goes on from where an earlier one for the same file stopped. The target is
/// deleted first, and appears only when it is whole. Once started it lives until it has finished. Start it on
/// the main thread, where its callbacks run too.
class HttpDownloadTask : public IHttpDownloadTask, public std::enable_shared_from_this<HttpDownloadTask> {
public:
    /// At most once for each whole percent.
    using OnTaskProgress = std::function<void(HttpDownloadTask& task, int64_t curCount, int64_t totalCount)>;
    using OnTaskFinish = std::function<void(HttpDownloadTask& task, const std::optional<Error>& error)>;

    const std::string& SavePath() const { return m_filePath; }
    void SetSavePath(std::string_view path);
    std::string FileName() const;
    void SetOnTaskProgressCallback(OnTaskProgress callback) { m_onTaskProgress = std::move(callback); }
    void SetOnTaskFinishCallback(OnTaskFinish callback) { m_onTaskFinish = std::move(callback); }
    void SetError(std::optional<Error> error) { m_error = std::move(error); }

    /// Every failure reaches the finish callback, which is called once, from the run loop.
    void Start(HttpRequest request);

    void OnDownloadTaskFinish() override;
    void OnDowloadTaskProgress(int64_t curBytes, int64_t totalBytes) override;

private:
    class Receiver;

    void Send();

    std::string m_filePath;
    OnTaskProgress m_onTaskProgress;
    OnTaskFinish m_onTaskFinish;
    std::optional<HttpRequest> m_rawRequest;
    /// None when the URL is unusable.
    std::optional<engine::HttpWebRequest> m_webRequest;
    // The transport's thread has these two from `Send` until it posts the finish message.
    std::optional<Error> m_error;
    /// The reply was of no use, and the partial file is gone: the same host is asked for the whole file.
    bool m_startAgain = false;
};
