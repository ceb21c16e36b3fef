#include "assets/update/download_manager.h"

void DownloadManager::Init() {
    Owner().AddComponent<Zol::Runloop>();
    Owner().SetName("RunLoop");
}

void DownloadManager::StartDownLoad(const std::string& url, const std::string& localSavePath,
                                    HttpDownloadTask::OnTaskFinish finishCallback,
                                    HttpDownloadTask::OnTaskProgress progressCallback) {
    StartDownLoad(HttpRequest(url), localSavePath, std::move(finishCallback), std::move(progressCallback));
}

void DownloadManager::StartDownLoad(HttpRequest request, const std::string& localSavePath,
                                    HttpDownloadTask::OnTaskFinish finishCallback,
                                    HttpDownloadTask::OnTaskProgress progressCallback) {
    const auto task = std::make_shared<HttpDownloadTask>();
    task->SetSavePath(localSavePath);
    task->SetOnTaskFinishCallback(std::move(finishCallback));
    task->SetOnTaskProgressCallback(std::move(progressCallback));
    task->Start(std::move(request));
}
