#include "assets/update/update_center.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include <fmt/core.h>

#include "assets/update/download_manager.h"
#include "assets/update/partial_file.h"
#include "assets/update/unzip.h"
#include "engine/core/console.h"
#include "engine/core/files.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/data/file_coper.h"
#include "framework/data/path_helper.h"
#include "framework/http/http_data_task.h"
#include "framework/http/http_util.h"

using engine::Console;
using engine::Ref;
using engine::Value;
using Zol::CrossCtxEvtManager;

namespace {

constexpr int kFailuresBeforePause = 3;
constexpr float kRetryPause = 1;

/// Keeps a centre's memory until the run loop comes to it, as a listener may destroy one in the middle of a
/// step.
struct Farewell : Zol::RunloopObserver {
    void Reset() override { centre.reset(); }

    std::unique_ptr<UpdateCenter> centre;
};

/// Ends a download that was not begun, in a later frame, as the downloader ends one.
struct RefusedDownload : Zol::RunloopObserver {
    void Operate() override {
        if (centre) centre->DownloadFinish(error);
    }
    void Reset() override { centre = nullptr; }

    Ref<UpdateCenter> centre;
    Error error;
};

std::string InstalledManifestPath() {
    return PathHelper::DataPath() + ResManifest::kFileName;
}

/// In whole units, cut down, which are written with two decimals.
std::string SizeText(int64_t bytes) {
    if (bytes >= 1 << 20) return fmt::format("{}.00M", bytes >> 20);
    if (bytes >= 1 << 10) return fmt::format("{}.00K", bytes >> 10);
    return fmt::format("{}.00B", bytes);
}

Error UpdateError(std::string description) {
    return {.Domain = ErrorDomain::Update, .Code = ErrorCode::FileJob, .Description = std::move(description)};
}

/// An update carries scripts, which nobody on the way may change.
HttpRequest UpdateRequest(std::string url) {
    HttpRequest request(std::move(url));
    request.SetSecureOnly(true);
    return request;
}

/// Makes room in the download folder for the file `name`, where an earlier download may have left a file in
/// the place of one of its folders, or a folder in its place. What stays in the way fails the download, which
/// reports that.
void TryMakeWayFor(const std::string& name) {
    try {
        FileHelper::MakeWayFor(PathHelper::DownloadPath(), name, false);
    } catch (const engine::Exception& failure) {
        Console::Warning(failure.what());
    }
}

/// Undoes the move of the downloaded manifest over the installed one, which was `old`. The installed one is
/// replaced in one rename, so that a kill at any moment leaves one of the two installed. A copy of the
/// downloaded one goes back after that, for a next try before the next start.
void PutManifestBack(const std::string& downloaded, const std::optional<engine::Bytes>& old) {
    const std::string installed = InstalledManifestPath();
    if (!old) {
        std::filesystem::rename(installed, downloaded);
        engine::NoteFolderChanged(downloaded);
        engine::NoteFolderChanged(installed);
        return;
    }
    const engine::Bytes fresh = engine::ReadFile(installed);
    engine::WriteFile(installed, *old);
    engine::WriteFile(downloaded, fresh);
}

/// Puts the downloaded manifest over the installed one, once what it lists is on the disk, and keeps a power
/// cut from undoing that. On a failure, which it throws, both are as they were, as far as the disk lets
/// them be, so that the update is still due.
void PutManifestInPlace(const std::string& downloaded) {
    const std::string installed = InstalledManifestPath();
    engine::SyncChangedFolders();
    std::optional<engine::Bytes> old;
    if (FileHelper::IsFileExist(installed)) old = engine::ReadFile(installed);
    if (!FileHelper::MoveFileSync(downloaded, installed)) {
        throw engine::FileNotFoundError(downloaded + " is missing");
    }
    try {
        engine::SyncChangedFolders();
    } catch (const engine::IoError&) {
        Console::Guard("The installed manifest cannot be put back",
                       [&] { PutManifestBack(downloaded, old); });
        throw;
    }
}

}  // namespace

UpdateCenter::UpdateCenter() {
    Release();
}

UpdateCenter& UpdateCenter::Instance() {
    if (!s_instance) s_instance.reset(new UpdateCenter);
    return *s_instance;
}

void UpdateCenter::DestroyInstance() {
    if (!s_instance) return;
    s_instance->Destroy();
    s_instance->Retire();
    auto farewell = std::make_shared<Farewell>();
    farewell->centre = std::move(s_instance);
    Zol::Runloop::Add(std::move(farewell));
}

void UpdateCenter::Destroy() {
    if (m_resRelease) engine::Destroy(Ref(std::exchange(m_resRelease, nullptr)->Owner()));
}

ResRelease& UpdateCenter::Release() {
    if (!m_resRelease) m_resRelease = engine::SceneObject::Create("resRelease").AddComponent<ResRelease>();
    return *m_resRelease;
}

ResRelease& UpdateCenter::InitResManifest(const std::string& oriPath) {
    ResRelease& release = Release();
    ResManifest packaged;
    // Without it there is nothing to release, and the installed content stays listed.
    if (!FileHelper::IsFileExist(oriPath + ResManifest::kFileName)) {
        Log::Warn("The packaged content has no manifest: " + oriPath + ResManifest::kFileName);
        return release;
    }
    packaged.ParseExisting(oriPath + ResManifest::kFileName);
    if (ResManifest installed; installed.TryParse(InstalledManifestPath())) {
        Console::Warning(fmt::format("AppCodeVersion: {}", packaged.AppVersionCode()));
        Console::Warning(fmt::format("AppWriteCodeVersion: {}", installed.AppVersionCode()));
        if (installed.AppVersionCode() == packaged.AppVersionCode()) return release;
    }
    FileHelper::DelFile(InstalledManifestPath());
    release.InitFileMD5(oriPath + ResManifest::kFileName);
    release.AddReleaseDic(packaged.AllResMd5());
    release.InitFileReleasePath(oriPath);
    return release;
}

void UpdateCenter::InitUpdateCheckData(std::string url) {
    m_curStep = EnumUpdateStep::kCheckStep;
    m_ucd = UpdateCheckData(std::move(url));
}

void UpdateCenter::StartCheckUpdate() {
    const auto finish = [self = Ref(this)](HttpDataTask&, const std::optional<std::string>&,
                                           const std::optional<Error>& error) {
        if (!self) return;
        if (error) {
            const bool refused = self->NoteRefusal(error);
            Log::Warn((refused ? "The update is refused: " : "The update server cannot be reached: ") +
                      error->Description);
        }
        self->Publish(CommonConst::CHECK_UPDATE_FINISH, error ? "拉取meta.json失败" : "");
    };
    Console::Warning("http req get: " + m_ucd.GetUpdateUrl());
    HttpDataTask::Start(UpdateRequest(m_ucd.GetUpdateUrl()), finish);
}

void UpdateCenter::DownloadMeta() {
    TryMakeWayFor(ResManifest::kFileName);
    const std::string target = PathHelper::DownloadPath() + ResManifest::kFileName;
    // No hash would show that the first half is that of an older manifest of the same length.
    FileHelper::DelFile(target + PartialFile::kSuffix);
    const auto finish = [self = Ref(this)](HttpDownloadTask& task, const std::optional<Error>& error) {
        if (!self) return;
        self->NoteRefusal(error);
        if (!error) self->m_metaDownloadPath = task.SavePath();
        self->DownloadMetaFinish(error);
    };
    DownloadManager::StartDownLoad(UpdateRequest(m_ucd.GetUpdateUrl()), target, finish);
}

void UpdateCenter::DownloadMetaFinish(std::optional<Error> error) {
    std::string size;
    try {
        if (!error) size = SizeText(ListDifferences());
    } catch (const engine::Exception& failure) {
        Log::Warn(std::string("The update is refused: ") + failure.what());
        error = UpdateError(failure.what());
    }
    Console::Warning(error ? "Error: " + error->Description : "DownLoadFinishMeta: " + size);
    Publish(CommonConst::META_DOWNLOAD_FINISH, Value::Of(UpdateDataEntity{size, error}));
}

int64_t UpdateCenter::ListDifferences() {
    std::vector<UpdateContent> contents;
    int64_t sum = 0;
    for (const MetaInfo::MetaDiff& difference : GetDiffList(m_metaDownloadPath)) {
        UpdateContent content = UpdateContent::GetResult(difference);
        // Only the remote manifest, which comes last, takes the place of the installed one.
        if (content.TakesManifestPlace()) continue;
        const int64_t size = contents.emplace_back(std::move(content)).m_fileSize;
        if (size > std::numeric_limits<int64_t>::max() - sum) {
            throw engine::ContentError(ResManifest::kFileName, difference.url, "its size is too large");
        }
        sum += size;
    }
    for (UpdateContent& content : contents) Add2UpdateList(std::move(content));
    return sum;
}

std::vector<MetaInfo::MetaDiff> UpdateCenter::GetDiffList(const std::string& path) {
    m_curStep = EnumUpdateStep::kGetDiff;
    ResManifest cloud;
    cloud.ParseExisting(path);
    ResManifest local;
    if (!local.TryParse(InstalledManifestPath()))
        local.TryParse(PathHelper::AppContentPath() + ResManifest::kFileName);
    return ResManifest::CloudDiffWithLocal(cloud, local);
}

void UpdateCenter::StartNextDownload() {
    if (m_fileUnderWay) return;
    int present = 0;
    do {
        PublishCount(CommonConst::DOWNLOAD_SINGLE_PROGRESS, m_downloadFinishCnt);
        m_curStep = EnumUpdateStep::kDownloadStep;
        const UpdateContent* content = m_ucd.GetUpdateContentByIndex(++m_nextDownloadIndex);
        if (!content || !IsCurrent()) break;
        if (content->IsRemoved()) continue;
        if (!content->IsDownloaded()) {
            Download(*content);
            break;
        }
        ++present;
    } while (CountDownload(true));
    // A file that was there already is reported after the steps that follow from it.
    for (; present > 0; --present) Publish(CommonConst::KEEP_DOWNLOAD, 1);
}

void UpdateCenter::Download(const UpdateContent& content) {
    const auto finish = [self = Ref(this), content](HttpDownloadTask&, std::optional<Error> error) {
        if (!self) return;
        self->NoteRefusal(error);
        if (!error && !content.IsDownloaded()) {
            FileHelper::DelFile(content.FullFilePath());
            error = UpdateError(content.m_url + " is not the file that the manifest lists");
        }
        self->DownloadFinish(error);
    };
    const auto progress = [self = Ref(this)](HttpDownloadTask&, int64_t cur, int64_t total) {
        const double percent = std::round(100.0 * static_cast<double>(cur) / static_cast<double>(total));
        if (self) self->Publish(CommonConst::KEEP_DOWNLOAD, static_cast<float>(percent / 100));
    };
    m_fileUnderWay = true;
    TryMakeWayFor(content.m_url);
    // Where a link in the download folder leads elsewhere, the download would replace a file there.
    if (!FileHelper::LiesInside(PathHelper::DownloadPath(), content.FullFilePath())) {
        auto refused = std::make_shared<RefusedDownload>();
        refused->centre = this;
        refused->error =
            UpdateError(content.FullFilePath() + " lies outside the download folder behind a link");
        return Zol::Runloop::Add(std::move(refused));
    }
    DownloadManager::StartDownLoad(UpdateRequest(m_ucd.UrlOf(content)), content.FullFilePath(), finish,
                                   progress);
}

void UpdateCenter::DownloadFinish(const std::optional<Error>& error) {
    m_fileUnderWay = false;
    if (CountDownload(!error)) Continue(&UpdateCenter::StartNextDownload, error);
}

bool UpdateCenter::CountDownload(bool succeeded) {
    if (succeeded) {
        ++m_downloadFinishCnt;
        m_failuresInARow = 0;
    } else {
        --m_nextDownloadIndex;
    }
    const bool complete =
        succeeded && m_ucd.IsLast(m_nextDownloadIndex) && m_downloadFinishCnt == m_ucd.Count();
    PublishCount(CommonConst::DOWNLOAD_SINGLE_PROGRESS, m_downloadFinishCnt);
    if (!IsCurrent()) return false;
    if (!complete) return true;
    CrossCtxEvtManager::PubNoArgEvt(CommonConst::START_UNZIP);
    StartNextUnzip();
    return false;
}

void UpdateCenter::StartNextUnzip() {
    if (m_fileUnderWay) return;
    PublishCount(CommonConst::KEEP_UNZIP, m_nextUnzipIndex);
    m_curStep = EnumUpdateStep::kUnzipStep;
    const UpdateContent* content = m_ucd.GetUpdateContentByIndex(m_nextUnzipIndex);
    if (content && IsCurrent()) Install(*content);
}

void UpdateCenter::Install(const UpdateContent& content) {
    const auto finishWith = [self = Ref(this)](void (UpdateCenter::*finish)(const std::optional<Error>&)) {
        return [self, finish](auto& /*job*/, const std::optional<Error>& error) {
            if (self) ((*self).*finish)(error);
        };
    };
    m_fileUnderWay = true;
    if (content.m_isZip && !content.IsRemoved()) {
        return Unzip::CreateForContent(content.FullFilePath(), PathHelper::DataPath(), content.m_url)
            ->Start("", finishWith(&UpdateCenter::UnzipFinish));
    }
    const auto coper = FileHelper::FileCoper::Create(content.FullFilePath(),
                                                     PathHelper::DataPath() + content.m_url, content.m_state);
    // The download stays, so that a run that is killed before the manifest is in need not fetch it again.
    coper->SetCanMove(false);
    coper->SetDestinationRoot(PathHelper::DataPath());
    coper->Start(content.TakesManifestPlace() ? ResManifest::kFileName : "",
                 finishWith(&UpdateCenter::FileCoperFinish));
}

void UpdateCenter::UnzipFinish(const std::optional<Error>& error) {
    Console::Warning("UnzipFinish");
    Console::Info(
        fmt::format("{}", static_cast<float>(m_nextUnzipIndex + !error) / static_cast<float>(m_ucd.Count())));
    FileCoperFinish(error);
}

void UpdateCenter::FileCoperFinish(const std::optional<Error>& error) {
    m_fileUnderWay = false;
    const bool complete = !error && m_ucd.IsLast(m_nextUnzipIndex);
    // A manifest that cannot be put in place fails the last file, which is tried again with it.
    const std::optional<Error> failure = complete ? InstallManifest() : error;
    if (!failure) {
        ++m_nextUnzipIndex;
        m_failuresInARow = 0;
    }
    PublishCount(CommonConst::KEEP_UNZIP, m_nextUnzipIndex);
    Publish(CommonConst::UNZIP_SINGLE_PROGRESS,
            static_cast<float>(m_nextUnzipIndex) / static_cast<float>(m_ucd.Count()));
    if (!complete || failure) return Continue(&UpdateCenter::StartNextUnzip, failure);
    if (IsCurrent()) CrossCtxEvtManager::PubNoArgEvt(CommonConst::UNZIP_FINISH);
}

bool UpdateCenter::MoveMeta() {
    return !InstallManifest();
}

std::optional<Error> UpdateCenter::InstallManifest() {
    Console::Warning(fmt::format("exist:{} 移动meta: {} -> {}",
                                 Value(FileHelper::IsFileExist(m_metaDownloadPath)).ToString(),
                                 m_metaDownloadPath, InstalledManifestPath()));
    std::optional<Error> error;
    try {
        PutManifestInPlace(m_metaDownloadPath);
    } catch (const std::exception& failure) {
        Log::Warn(std::string("The manifest of the update cannot be put in place: ") + failure.what());
        error = UpdateError(failure.what());
    }
    Console::Warning("最终" + Value(!error).ToString());
    return error;
}

bool UpdateCenter::NoteRefusal(const std::optional<Error>& error) {
    if (!HttpUtil::IsRefusal(error)) return false;
    m_refusal = error->Description;
    return true;
}

void UpdateCenter::Retry() {
    switch (m_curStep) {
        case EnumUpdateStep::kCheckStep: return StartCheckUpdate();
        case EnumUpdateStep::kDownloadStep: return StartNextDownload();
        case EnumUpdateStep::kUnzipStep: return StartNextUnzip();
        default: return;
    }
}

void UpdateCenter::Continue(Step step, const std::optional<Error>& error) {
    if (!error || ++m_failuresInARow < kFailuresBeforePause) return (this->*step)();
    Log::WarnFormat("A file of the update has failed {0} times: {1}", m_failuresInARow, error->Description);
    m_fileUnderWay = true;
    engine::StartRoutine(*DownloadManager::Instance(), ContinueLater(this, step));
}

engine::Routine UpdateCenter::ContinueLater(Ref<UpdateCenter> centre, Step step) {
    co_await engine::Wait::RealSeconds(kRetryPause);
    if (!centre) co_return;
    centre->m_fileUnderWay = false;
    ((*centre).*step)();
}

void UpdateCenter::Publish(const char* event, const Value& payload) const {
    if (IsCurrent()) CrossCtxEvtManager::PubEvt(event, payload);
}

void UpdateCenter::PublishCount(const char* event, int done) const {
    Publish(event, fmt::format("{}/{}", done, m_ucd.Count()));
}
