#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/content/zip_reader.h"
#include "framework/core/error.h"
#include "framework/core/runloop.h"

class UnzipEvent;

/// Extracts one archive into a folder, and nowhere else. It writes only folders and plain files, and replaces
/// a file only by a complete one. The folders of a file are made when the archive does not list them. A
/// folder, listed or not, takes the place of a file of the same name, and a file that of a folder. The first
/// failure ends the extraction; what came before it stays.
class Unzip : public std::enable_shared_from_this<Unzip> {
public:
    using OnUnzipProgress = std::function<void(Unzip& unzip, int curCount, int totalCount)>;
    using OnUnzipFinish = std::function<void(Unzip& unzip, const std::optional<::Error>& error)>;

    /// Makes the destination folder when it is missing.
    static std::shared_ptr<Unzip> Create(std::string srcZipPath, std::string destPath);
    /// Extracts the content file `key`, which lies at `srcZipPath`, as it is installed: into the key's folder
    /// below `dataFolder`, passing over what would take the place of the installed manifest or of the game's
    /// own folders there.
    static std::shared_ptr<Unzip> CreateForContent(std::string srcZipPath, const std::string& dataFolder,
                                                   const std::string& key);
    /// Throws `ContentError`, which names `name`, unless every entry of the archive could be extracted, and
    /// as content when it lies at the top of the data folder.
    static void CheckArchive(engine::Bytes archive, const std::string& name);

    /// Extracts on a pool thread; the callbacks run on the main thread. It keeps itself alive, and is to be
    /// left alone, until it has finished.
    void Start(std::string_view ignoreFileName, OnUnzipFinish finishCallback,
               OnUnzipProgress progressCallback = {});

    // A failure of these is kept in `Error`.
    bool Open();
    bool OpenWithStream(engine::Bytes stream);
    void Close() { m_zipFile.reset(); }

    /// An entry that would take the place of this file, or of its partial download, is passed over.
    void AddIgnoreEntry(std::string_view fileName);
    const std::optional<::Error>& Error() const { return m_error; }
    void SetOnUnzipProgressCallback(OnUnzipProgress callback) { m_onUnzipProgress = std::move(callback); }
    void SetOnUnzipFinishCallback(OnUnzipFinish callback) { m_onUnzipFinish = std::move(callback); }
    void Operate(const UnzipEvent& unzipEvent);

    // Step by step, on the calling thread, once it is open. Those that extract answer whether they could.
    int EntryCount() const { return m_zipFile ? static_cast<int>(m_zipFile->Entries().size()) : 0; }
    void BeginUnzip() { m_nextEntry = 0; }
    bool HasNextEntry() const { return m_nextEntry < EntryCount(); }
    bool UnzipNextEntry();
    bool UnzipEntry(const std::string& entryName);
    void EndUnzip() { m_nextEntry = 0; }
    /// Begins, and extracts the first entry.
    bool UnZipSync();

private:
    Unzip() = default;

    /// Into the folder `folder` below `parent`, which takes the place of a file there.
    static std::shared_ptr<Unzip> Create(std::string srcZipPath, const std::string& parent,
                                         const std::string& folder);

    /// Runs `work`, and keeps its failure.
    bool Attempt(const std::function<void()>& work);
    void ExtractAll();
    void Extract(const engine::ZipEntry& entry);

    std::optional<engine::ZipReader> m_zipFile;
    std::string m_srcZipPath;
    std::string m_destPath;
    std::optional<::Error> m_error;
    int m_nextEntry = 0;
    std::set<std::string> m_ignoreFile;
    /// Into the data folder itself, where it passes over what would take the place of the game's own folders.
    bool m_intoDataFolder = false;
    OnUnzipProgress m_onUnzipProgress;
    OnUnzipFinish m_onUnzipFinish;
};

/// Carries an extraction's progress or end to the main thread.
class UnzipEvent : public Zol::RunloopObserver {
public:
    static constexpr int UnzipProgress = 1;
    static constexpr int UnzipFinish = 2;

    static void Post(std::shared_ptr<Unzip> unzip, int eventType, int curCount = 0, int totalCount = 0);

    void Operate() override;
    void Reset() override { *this = {}; }

private:
    friend class Unzip;

    std::shared_ptr<Unzip> m_unzip;
    int m_curCount = 0;
    int m_totalCount = 0;
    int m_eventType = 0;
};
