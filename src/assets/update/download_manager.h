#pragma once

#include <string>

#include "assets/update/http_download_task.h"
#include "framework/core/singleton.h"

/// Starts downloads, and brings the run loop that their results come back through.
class DownloadManager : public Zol::SingletonComponentAutoCreateNoDestroy<DownloadManager> {
public:
    void Init() override;

    /// Each call runs a download of its own, at once. The folder of `localSavePath` must exist.
    static void StartDownLoad(const std::string& url, const std::string& localSavePath,
                              HttpDownloadTask::OnTaskFinish finishCallback,
                              HttpDownloadTask::OnTaskProgress progressCallback = {});
    static void StartDownLoad(HttpRequest request, const std::string& localSavePath,
                              HttpDownloadTask::OnTaskFinish finishCallback,
                              HttpDownloadTask::OnTaskProgress progressCallback = {});
};
