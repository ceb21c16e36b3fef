/*
 * Runs an exchange from the request to the callback. The receiver handed to the transport fills in
 * the body and the error, then posts a finish message to the run loop. That message calls
 * `OnTaskFinish`, which starts again on the next candidate host or notifies the caller. Shared
 * pointers in the receiver and the message keep the task alive in between.
 */
#include "framework/http/http_data_task.h"

#include "engine/core/bytes.h"
#include "engine/core/utf8.h"
#include "engine/net/http_transport.h"
#include "framework/http/http_run_loop_param.h"
#include "framework/http/http_util.h"

class HttpDataTask::Receiver : public engine::HttpReceiver {
public:
    explicit Receiver(std::shared_ptr<HttpDataTask> task) : m_task(std::move(task)) {}

    void OnResponse(const engine::HttpResponse& response) override {
        // Created here, so that a successful answer without data gives an empty body and not none.
        if (response.IsSuccess()) m_task->m_body.emplace();
    }

    void OnData(engine::ByteView piece) override { m_task->m_body->append(engine::AsText(piece)); }

    void OnEnd(std::optional<engine::HttpFailure> failure) override {
        if (failure) m_task->m_error = HttpUtil::GenHttpError(*failure);
        HttpRunLoopParam::SendDataTaskFinishMsg(std::move(m_task));
    }

private:
    std::shared_ptr<HttpDataTask> m_task;
};

HttpDataTask::HttpDataTask(HttpRequest request, OnDataTaskFinish onFinish)
    : m_rawRequest(std::move(request)), m_onFinish(std::move(onFinish)) {}

void HttpDataTask::Start(HttpRequest request, OnDataTaskFinish onFinish) {
    // `make_shared` cannot reach the private constructor.
    const std::shared_ptr<HttpDataTask> task(new HttpDataTask(std::move(request), std::move(onFinish)));
    task->StartWithHttpURL(task->m_rawRequest.GetFinalURL());
}

void HttpDataTask::StartWithHttpURL(const HttpURL& url) {
    std::optional<engine::HttpWebRequest> webRequest = HttpUtil::GenWithHttpURL(m_rawRequest, url, m_error);
    // A request that cannot be built ends through the run loop too, so the callback does not run
    // inside `Start`.
    if (!webRequest) return HttpRunLoopParam::SendDataTaskFinishMsg(shared_from_this());
    engine::World::Current().Get<engine::HttpTransport>().Send(
        std::move(*webRequest), std::make_unique<Receiver>(shared_from_this()));
}

void HttpDataTask::OnTaskFinish() {
    // Comes first, as the test below reads the candidate that this selects.
    m_rawRequest.MoveNextCandidateHost();
    if (m_rawRequest.CurCandidateURL() && HttpUtil::IsHostError(m_error)) {
        // Must precede the restart, which hands both fields to the transport's thread again.
        Clean();
        StartUseCandidate();
    } else {
        NotifyFinish();
        Clean();
    }
}

void HttpDataTask::NotifyFinish() {
    if (m_body && !engine::utf8::IsValid(*m_body)) m_body.reset();
    if (m_onFinish) m_onFinish(*this, m_body, m_error);
}

void HttpDataTask::Clean() {
    m_body.reset();
    m_error.reset();
}
