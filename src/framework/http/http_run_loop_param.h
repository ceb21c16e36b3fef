#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/runloop.h"

class HttpDataTask;

/// What a download hears on the main thread of the messages that it posted from the transport's.
class IHttpDownloadTask {
public:
    virtual ~IHttpDownloadTask() = default;

    virtual void OnDownloadTaskFinish() = 0;
    virtual void OnDowloadTaskProgress(int64_t curBytes, int64_t totalBytes) = 0;
};

/// The message that brings a task's end or progress to the main thread, and keeps the task alive until then.
/// Any thread may send one. Move the pointer into a finish message, so that the task ends on the main thread.
class HttpRunLoopParam : public Zol::RunloopObserver {
public:
    static void SendDataTaskFinishMsg(std::shared_ptr<HttpDataTask> dataTask);
    static void SendFinishMsg(std::shared_ptr<IHttpDownloadTask> downloadTask);
    static void SendProgressMsg(std::shared_ptr<IHttpDownloadTask> downloadTask, int64_t curBytes,
                                int64_t totalBytes);

    void Operate() override;
    void Reset() override;

private:
    enum class MsgType { None, HttpTaskFinish, HttpTaskProgress };

    MsgType m_msgType = MsgType::None;
    int64_t m_curBytes = 0;
    int64_t m_totalBytes = 0;
    std::shared_ptr<IHttpDownloadTask> m_downloadTask;
    std::shared_ptr<HttpDataTask> m_dataTask;
};
