#include "framework/data/file_coper.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/errors.h"
#include "engine/core/thread_pool.h"
#include "framework/core/log.h"

namespace {

std::string MissingText(const std::string& source) {
    return source + " is not exist!";
}

}  // namespace

std::shared_ptr<FileHelper::FileCoper> FileHelper::FileCoper::Create(std::string source, std::string dest,
                                                                     int state) {
    std::shared_ptr<FileCoper> job(new FileCoper);
    job->fileRawPath = std::move(source);
    job->destPath = std::move(dest);
    job->state = state;
    return job;
}

void FileHelper::FileCoper::AddIgnoreEntry(std::string_view name) {
    // Every name begins with the empty text.
    if (!name.empty()) m_ignoreFile.insert(WithSlashes(name));
}

void FileHelper::FileCoper::Start(std::string_view ignoreFileName, OnFileCoperFinish finishCallback,
                                  OnFileCoperProgress progressCallback) {
    AddIgnoreEntry(ignoreFileName);
    m_onFileCoperFinish = std::move(finishCallback);
    m_onFileCoperProgress = std::move(progressCallback);
    Open();
    engine::ThreadPool::Shared().Post([job = shared_from_this()]() mutable {
        job->Work();
        auto finish = std::make_shared<FileCoperEvent>();
        finish->evtType = FileCoperEvent::s_fileHandleFinish;
        finish->error = job->m_error;
        // The worker keeps no share, so that the callbacks are destroyed on the main thread.
        finish->handleFile = std::move(job);
        Zol::Runloop::Add(std::move(finish));
    });
}

void FileHelper::FileCoper::Open() {
    m_error.reset();
    m_sourceFound = state != kRemoveDestination && IsFileExist(fileRawPath);
    if (state != kRemoveDestination) {
        if (!m_sourceFound) Fail(MissingText(fileRawPath));
        return;
    }
    if (!m_destinationRoot.empty() && !LiesInside(m_destinationRoot, destPath)) {
        return Fail(destPath + " lies outside " + m_destinationRoot + " behind a link");
    }
    try {
        DeleteFileSync(destPath);
    } catch (const engine::IoError& failure) {
        Fail(failure.what());
    }
}

void FileHelper::FileCoper::Work() {
    const std::string name = GetFileName(fileRawPath);
    const auto ignores = [&](const std::string& entry) { return name.starts_with(entry); };
    if (!m_sourceFound || std::any_of(m_ignoreFile.begin(), m_ignoreFile.end(), ignores)) return;
    try {
        HandleSource();
    } catch (const std::exception& failure) {
        Log::Warn(std::string("MoveFileError: ") + failure.what());
        Fail(failure.what());
    }
}

void FileHelper::FileCoper::HandleSource() const {
    if (state < 0) {
        DeleteFileSync(fileRawPath);
        return;
    }
    if (!m_destinationRoot.empty()) {
        MakeWayFor(m_destinationRoot,
                   std::filesystem::path(destPath).lexically_relative(m_destinationRoot).string(), false);
    } else if (const std::string folder = GetFilePath(destPath); !folder.empty()) {
        CreateNewFolder(folder);
    }
    if (!m_canMove) return CopyFile(fileRawPath, destPath);
    if (!MoveFileSync(fileRawPath, destPath)) throw engine::FileNotFoundError(MissingText(fileRawPath));
}

void FileHelper::FileCoper::Fail(std::string description) {
    m_error = ::Error{.Code = ErrorCode::FileJob, .Description = std::move(description)};
}

void FileHelper::FileCoperEvent::Operate() {
    if (!handleFile) return;
    // The callbacks run as copies, since one may start the job again with others.
    if (evtType == s_fileHandleProgress) {
        if (const auto callback = handleFile->m_onFileCoperProgress) callback(*handleFile, curCnt, totalCnt);
    } else if (evtType == s_fileHandleFinish) {
        if (const auto callback = handleFile->m_onFileCoperFinish) callback(*handleFile, error);
    }
}
