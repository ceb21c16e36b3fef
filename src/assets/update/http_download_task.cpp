#include "assets/update/http_download_task.h"

#include "assets/update/byte_count.h"
#include "assets/update/partial_file.h"
#include "engine/net/http_transport.h"
#include "framework/data/file_helper.h"
#include "framework/http/http_util.h"

using engine::HttpFailure;
using engine::HttpResponse;

namespace {

constexpr int kOk = 200;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

Error TaskError(std::string description) {
    return {.Code = ErrorCode::FileJob, .Description = std::move(description)};
}

/// What "Content-Range: bytes 5-9/10" or "bytes */10" says.
struct ContentRange {
    explicit ContentRange(const HttpResponse& response) {
        const std::string_view text = response.Header("Content-Range");
        const size_t slash = text.find('/');
        if (slash == text.npos) return;
        const std::string_view range = text.substr(0, std::min(slash, text.find('-')));
        first = ParseByteCount(range.substr(range.find_last_of(" =") + 1));
        total = ParseByteCount(text.substr(slash + 1));
    }

    std::optional<int64_t> first;
    std::optional<int64_t> total;
};

}  // namespace

/// Stores the reply to one request, on the transport's thread.
class HttpDownloadTask::Receiver : public engine::HttpReceiver {
public:
    explicit Receiver(std::shared_ptr<HttpDownloadTask> task) : m_task(std::move(task)) {
        m_file.emplace(m_task->m_filePath);
    }

    int64_t Offset() const { return m_file->Written(); }

    void OnResponse(const HttpResponse& response) override {
        switch (response.status) {
            case kOk: return TakeWhole(response);
            case kPartialContent: return TakePart(ContentRange(response));
            case kRangeNotSatisfiable: return TakeRefusal(response);
            default: Abort(StatusError(response));
        }
    }

    void OnData(engine::ByteView piece) override {
        if (std::ssize(piece) > m_file->Total() - m_file->Written()) {
            m_file->Restart(0);
            Abort(TaskError("Server sent more than the total"));
        }
        m_file->Append(piece);
        const auto percent = static_cast<int>(100.0 * static_cast<double>(m_file->Written()) /
                                              static_cast<double>(m_file->Total()));
        if (std::exchange(m_percent, percent) == percent) return;
        HttpRunLoopParam::SendProgressMsg(m_task, m_file->Written(), m_file->Total());
    }

    void OnEnd(std::optional<HttpFailure> failure) override {
        if (!m_task->m_error) m_task->m_error = failure && !m_isEmptyFile ? ErrorOf(*failure) : Complete();
        m_file.reset();
        HttpRunLoopParam::SendFinishMsg(std::move(m_task));
    }

private:
    void TakeWhole(const HttpResponse& response) {
        const std::optional<int64_t> total = ParseByteCount(response.Header("Content-Length"));
        if (!total) Abort(TaskError("Content-Length is null"));
        Begin(*total);
    }

    void TakePart(const ContentRange& range) {
        if (!range.first || !range.total) Abort(TaskError("Content-Range is null"));
        if (range.first == 0) return Begin(*range.total);
        m_hasBody = range.first == Offset() && range.total == m_file->Total();
        if (m_hasBody) return;
        m_task->m_startAgain = Offset() > 0;
        m_file->Restart(0);
        Abort(TaskError("Content-Range is not the one asked for"));
    }

    /// Only an empty file has no byte 0.
    void TakeRefusal(const HttpResponse& response) {
        m_isEmptyFile = Offset() == 0 && ContentRange(response).total.value_or(0) == 0;
        m_file->Restart(0);
        if (!m_isEmptyFile) Abort(StatusError(response));
    }

    void Begin(int64_t total) {
        m_file->Restart(total);
        m_hasBody = true;
    }

    [[noreturn]] void Abort(const Error& error) {
        m_task->m_error = error;
        throw engine::IoError(error.Description);
    }

    static Error StatusError(const HttpResponse& response) {
        return {.Code = response.status, .Description = response.statusDescription};
    }

    Error ErrorOf(const HttpFailure& failure) const {
        if (failure.kind == engine::HttpFailureKind::kCanceled) return TaskError(failure.message);
        const bool wasCut = m_hasBody && failure.kind == engine::HttpFailureKind::kConnectionClosed;
        return wasCut ? TaskError(kDisconnect) : HttpUtil::GenHttpError(failure);
    }

    std::optional<Error> Complete() {
        if (m_file->Written() != m_file->Total()) return TaskError(kDisconnect);
        try {
            m_file->Complete();
            return std::nullopt;
        } catch (const engine::IoError& failure) {
            return TaskError(failure.what());
        }
    }

    static constexpr const char* kDisconnect = "Server disconnect";

    std::shared_ptr<HttpDownloadTask> m_task;
    /// Closed ahead of the finish message, whose callback may start another download of the same file.
    std::optional<PartialFile> m_file;
    int m_percent = 0;
    bool m_hasBody = false;
    bool m_isEmptyFile = false;
};

void HttpDownloadTask::SetSavePath(std::string_view path) {
    m_filePath = FileHelper::WithSlashes(path);
}

std::string HttpDownloadTask::FileName() const {
    return FileHelper::GetFileName(m_filePath);
}

void HttpDownloadTask::Start(HttpRequest request) {
    m_rawRequest = std::move(request);
    m_rawRequest->SetGetMethod();
    m_error.reset();
    m_webRequest = HttpUtil::GenHttpWebRequest(*m_rawRequest, m_error);
    Send();
}

void HttpDownloadTask::Send() {
    try {
        if (m_filePath.empty()) throw engine::IoError("File path is empty");
        FileHelper::DeleteFileSync(m_filePath);
        auto receiver = std::make_unique<Receiver>(shared_from_this());
        if (m_webRequest) {
            m_error.reset();
            m_webRequest->rangeFrom = receiver->Offset();
            return engine::World::Current().Get<engine::HttpTransport>().Send(*m_webRequest,
                                                                              std::move(receiver));
        }
    } catch (const engine::IoError& failure) {
        m_error = TaskError(failure.what());
    }
    HttpRunLoopParam::SendFinishMsg(shared_from_this());
}

void HttpDownloadTask::OnDownloadTaskFinish() {
    if (std::exchange(m_startAgain, false)) return Send();
    m_rawRequest->MoveNextCandidateHost();
    if (m_rawRequest->CurCandidateURL() && HttpUtil::IsHostError(m_error)) {
        m_webRequest = HttpUtil::GenCandidateHttpWebRequest(*m_rawRequest, m_error);
        return Send();
    }
    if (m_onTaskFinish) m_onTaskFinish(*this, m_error);
}

void HttpDownloadTask::OnDowloadTaskProgress(int64_t curBytes, int64_t totalBytes) {
    if (m_onTaskProgress) m_onTaskProgress(*this, curBytes, totalBytes);
}
