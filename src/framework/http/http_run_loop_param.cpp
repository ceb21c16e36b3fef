/*
 * Carries the end or progress of a task to the run loop. Each sender fills a new message with a
 * type and one task pointer, and `Operate` later chooses the task's method from these two.
 */
#include "framework/http/http_run_loop_param.h"

#include "framework/http/http_data_task.h"

void HttpRunLoopParam::SendDataTaskFinishMsg(std::shared_ptr<HttpDataTask> dataTask) {
    auto message = std::make_shared<HttpRunLoopParam>();
    message->m_msgType = MsgType::HttpTaskFinish;
    message->m_dataTask = std::move(dataTask);
    // Added last, because the main thread may run the message from here on.
    Zol::Runloop::Add(std::move(message));
}

void HttpRunLoopParam::SendFinishMsg(std::shared_ptr<IHttpDownloadTask> downloadTask) {
    auto message = std::make_shared<HttpRunLoopParam>();
    message->m_msgType = MsgType::HttpTaskFinish;
    message->m_downloadTask = std::move(downloadTask);
    Zol::Runloop::Add(std::move(message));
}

void HttpRunLoopParam::SendProgressMsg(std::shared_ptr<IHttpDownloadTask> downloadTask, int64_t curBytes,
                                       int64_t totalBytes) {
    auto message = std::make_shared<HttpRunLoopParam>();
    message->m_msgType = MsgType::HttpTaskProgress;
    message->m_downloadTask = std::move(downloadTask);
    message->m_curBytes = curBytes;
    message->m_totalBytes = totalBytes;
    Zol::Runloop::Add(std::move(message));
}

void HttpRunLoopParam::Operate() {
    if (m_msgType == MsgType::HttpTaskProgress) {
        // Needs no test of the pointer as long as `SendProgressMsg`, which alone sets this type,
        // is given a task.
        m_downloadTask->OnDowloadTaskProgress(m_curBytes, m_totalBytes);
    } else if (m_downloadTask) {
        // Both kinds of task share the finish type, so the pointer that is set tells them apart.
        m_downloadTask->OnDownloadTaskFinish();
    } else if (m_dataTask) {
        m_dataTask->OnTaskFinish();
    }
}

// Releases the tasks as well, and leaves a message on which `Operate` does nothing.
void HttpRunLoopParam::Reset() {
    m_msgType = MsgType::None;
    m_curBytes = 0;
    m_totalBytes = 0;
    m_downloadTask.reset();
    m_dataTask.reset();
}
