#include "assets/update/apk_reader.h"

#include <filesystem>

#include "assets/update/extract_entry.h"
#include "assets/update/job_progress.h"
#include "assets/update/relative_path.h"
#include "assets/update/res_manifest.h"
#include "assets/update/unzip.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/thread_pool.h"
#include "framework/core/runloop.h"
#include "framework/data/file_helper.h"

namespace {

constexpr std::string_view kAssetsFolder = "assets/";
constexpr size_t kCopyBufferSize = 81920;

std::string Below(const std::string& folder, const std::string& name) {
    const std::optional<std::string> confined = ConfinedPath(name);
    if (!confined) throw engine::ArgumentError(name + " lies outside " + folder);
    return std::filesystem::path(folder) / *confined;
}

}  // namespace

/// One copy on a pool thread. It reads the package through a reader of its own.
class ApkReader::AysnCopyTask : public std::enable_shared_from_this<AysnCopyTask> {
public:
    void Run();
    /// As an update installs them.
    void Copy(const std::string& name);
    void Extract(const std::string& name);

    ApkReader reader;
    std::vector<std::string> files;
    std::string dataPath;
    OnCopyProgress copyProgress;
    OnCopyFinish copyFinish;
    std::optional<Error> error;
};

/// Carries a copy's progress or end to the main thread.
class ApkReader::ApkCopyEvent : public Zol::RunloopObserver {
public:
    enum Kind { Progress = 1, Finish };

    static void Post(std::shared_ptr<AysnCopyTask> task, Kind eventType, size_t curCount = 0) {
        auto event = std::make_shared<ApkCopyEvent>();
        event->m_task = std::move(task);
        event->m_eventType = eventType;
        event->m_curCount = static_cast<int>(curCount);
        Zol::Runloop::Add(std::move(event));
    }

    void Operate() override {
        if (m_eventType == Finish && m_task->copyFinish) m_task->copyFinish(m_task->error);
        if (m_eventType == Progress && m_task->copyProgress) {
            m_task->copyProgress(m_curCount, static_cast<int>(m_task->files.size()));
        }
    }

    void Reset() override { m_task.reset(); }

private:
    std::shared_ptr<AysnCopyTask> m_task;
    Kind m_eventType = Progress;
    int m_curCount = 0;
};

void ApkReader::AysnCopyTask::Run() {
    try {
        reader.m_zipFile.emplace(reader.m_dataPath);
        JobProgress progress;
        size_t count = 0;
        for (const std::string& name : files) {
            if (ResManifest::IsArchive(name))
                Extract(name);
            else
                Copy(name);
            if (!progress.Advance(++count, files.size())) continue;
            ApkCopyEvent::Post(shared_from_this(), ApkCopyEvent::Progress, count);
        }
    } catch (const std::exception& failure) {
        error = Error{.Code = ErrorCode::FileJob, .Description = failure.what()};
    }
}

void ApkReader::AysnCopyTask::Copy(const std::string& name) {
    const std::string target = Below(dataPath, name);
    // An older build's content may have had a file where a folder now is, or a folder where a file now is.
    FileHelper::MakeWayFor(dataPath, name, false);
    reader.CopyFile(name, target);
}

void ApkReader::AysnCopyTask::Extract(const std::string& name) {
    std::optional<engine::Bytes> archive = reader.ReadAll(name);
    if (!archive) return;
    const std::shared_ptr<Unzip> unzip = Unzip::CreateForContent(name, dataPath, name);
    if (!unzip->Error() && unzip->OpenWithStream(std::move(*archive))) {
        for (unzip->BeginUnzip(); unzip->HasNextEntry() && unzip->UnzipNextEntry();) continue;
    }
    if (unzip->Error()) throw engine::IoError(unzip->Error()->Description);
}

ApkReader& ApkReader::Instance() {
    static ApkReader instance;
    return instance;
}

void ApkReader::Setup(std::string streamingAssetsPath, std::string dataPath, std::string persistentDataPath) {
    m_streamingAssetsPath = std::move(streamingAssetsPath);
    m_dataPath = std::move(dataPath);
    m_persistentDataPath = std::move(persistentDataPath);
    m_zipFile.emplace(m_dataPath);
}

const engine::ZipEntry* ApkReader::GetEntry(std::string_view pathOrName) const {
    if (pathOrName.starts_with(m_streamingAssetsPath)) pathOrName.remove_prefix(m_streamingAssetsPath.size());
    if (pathOrName.starts_with('/')) pathOrName.remove_prefix(1);
    const std::string name = std::string(kAssetsFolder).append(pathOrName);
    const engine::ZipEntry* entry = m_zipFile ? m_zipFile->Find(name) : nullptr;
    if (!entry) engine::Console::Info("Can not find entry " + name);
    return entry;
}

std::optional<engine::ZipStream> ApkReader::GetInputStream(std::string_view pathOrName) {
    const engine::ZipEntry* entry = GetEntry(pathOrName);
    return entry ? std::optional(m_zipFile->Open(*entry)) : std::nullopt;
}

std::optional<engine::Bytes> ApkReader::ReadAll(std::string_view pathOrName) {
    const engine::ZipEntry* entry = GetEntry(pathOrName);
    return entry ? std::optional(m_zipFile->ReadAll(*entry)) : std::nullopt;
}

bool ApkReader::CopyFile(std::string_view srcName, const std::string& dest) {
    const engine::ZipEntry* entry = GetEntry(srcName);
    if (!entry || entry->IsFolder()) return false;
    engine::Bytes buffer(kCopyBufferSize);
    ExtractEntry(*m_zipFile, *entry, std::filesystem::path(m_persistentDataPath) / dest, buffer);
    return true;
}

bool ApkReader::CopyDirectory(std::string subPath, const std::string& dest) {
    if (!m_zipFile) return false;
    if (!subPath.ends_with('/')) subPath += '/';
    const std::string folder = std::string(kAssetsFolder) + subPath;
    bool found = false;
    for (const engine::ZipEntry& entry : m_zipFile->Entries()) {
        if (!entry.name.starts_with(folder)) continue;
        const std::string name = entry.name.substr(kAssetsFolder.size());
        CopyFile(name, Below(dest, name));
        found = true;
    }
    return found;
}

void ApkReader::AsynCopyFiles(std::vector<std::string> files, std::string dataPath,
                              OnCopyProgress copyProgress, OnCopyFinish copyFinish) const {
    auto task = std::make_shared<AysnCopyTask>();
    task->reader.m_streamingAssetsPath = m_streamingAssetsPath;
    task->reader.m_dataPath = m_dataPath;
    task->reader.m_persistentDataPath = m_persistentDataPath;
    task->files = std::move(files);
    task->dataPath = std::move(dataPath);
    task->copyProgress = std::move(copyProgress);
    task->copyFinish = std::move(copyFinish);
    engine::ThreadPool::Shared().Post([task = std::move(task)]() mutable {
        task->Run();
        ApkCopyEvent::Post(std::move(task), ApkCopyEvent::Finish);
    });
}
