#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "framework/core/error.h"
#include "framework/core/runloop.h"
#include "framework/data/file_helper.h"

/// A job that moves, copies or deletes one file on a pool thread and reports its end on the main thread. The
/// destination is replaced only by a complete file. Leave the job alone from `Start` until it has finished.
class FileHelper::FileCoper : public std::enable_shared_from_this<FileCoper> {
public:
    using OnFileCoperProgress = std::function<void(FileCoper& job, int cur, int total)>;
    using OnFileCoperFinish = std::function<void(FileCoper& job, const std::optional<::Error>& error)>;

    /// The state that only removes the destination. Other negative ones delete the source; the rest move it.
    static constexpr int kRemoveDestination = -1;

    static std::shared_ptr<FileCoper> Create(std::string source, std::string dest, int state);

    /// False turns the move into a copy.
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    /// Below this folder, which holds the destination, the destination takes the place of a folder of its
    /// name, and its folders take the place of files (`FileHelper::MakeWayFor`). Nothing outside it is
    /// removed: a destination that a link leads out of it fails the job.
    void SetDestinationRoot(std::string folder) { m_destinationRoot = std::move(folder); }
    /// A source whose file name begins like this is left alone.
    void AddIgnoreEntry(std::string_view name);
    void SetOnHandleFileProgressCallback(OnFileCoperProgress callback) {
        m_onFileCoperProgress = std::move(callback);
    }
    void SetOnHandleFileFinishCallback(OnFileCoperFinish callback) {
        m_onFileCoperFinish = std::move(callback);
    }

    /// The job keeps itself alive until `finishCallback` has run. One file has no progress to report.
    void Start(std::string_view ignoreFileName, OnFileCoperFinish finishCallback,
               OnFileCoperProgress progressCallback = {});
    /// Forgets that the source was found.
    void Close() { m_sourceFound = false; }

    const std::optional<::Error>& Error() const { return m_error; }

    std::string fileRawPath;
    std::string destPath;
    int state = 0;

private:
    friend class FileCoperEvent;

    FileCoper() = default;

    void Open();
    void Work();
    void HandleSource() const;
    void Fail(std::string description);

    bool m_sourceFound = false;
    bool m_canMove = true;
    std::string m_destinationRoot;
    std::set<std::string> m_ignoreFile;
    std::optional<::Error> m_error;
    OnFileCoperProgress m_onFileCoperProgress;
    OnFileCoperFinish m_onFileCoperFinish;
};

/// Carries a file job's progress or end to the main thread.
class FileHelper::FileCoperEvent : public Zol::RunloopObserver {
public:
    static constexpr int s_fileHandleProgress = 1;
    static constexpr int s_fileHandleFinish = 2;

    void Operate() override;
    void Reset() override { *this = {}; }

    std::shared_ptr<FileCoper> handleFile;
    std::optional<::Error> error;
    int curCnt = 0;
    int totalCnt = 0;
    int evtType = 0;
};
