/*
 * Runs one archive extraction, either step by step on the calling thread or as a pool job that
 * reports back through the run loop. `Create` fixes the destination and `Start` opens the archive
 * if needed, then the worker walks the entries through `UnzipNextEntry` and `Extract`. Failures on
 * the way are caught in `Attempt` and kept in `m_error`, which the worker tests before it begins
 * and the finish callback receives. The reader, the entry index and the error are shared between
 * threads without a lock, so the main thread must not touch them between `Start` and the finish
 * event.
 */
#include "assets/update/unzip.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "assets/update/extract_entry.h"
#include "assets/update/job_progress.h"
#include "assets/update/relative_path.h"
#include "assets/update/res_manifest.h"
#include "engine/core/errors.h"
#include "engine/core/thread_pool.h"
#include "framework/data/file_helper.h"
#include "framework/data/path_helper.h"

namespace {

constexpr const char* kOutside = "it lies outside the destination";
constexpr const char* kGamesOwn = "it names what the game keeps for itself";

}  // namespace

std::shared_ptr<Unzip> Unzip::Create(std::string srcZipPath, std::string destPath) {
    return Create(std::move(srcZipPath), FileHelper::WithSlashes(destPath), "");
}

std::shared_ptr<Unzip> Unzip::CreateForContent(std::string srcZipPath, const std::string& dataFolder,
                                               const std::string& key) {
    const std::string plainKey = ConfinedPath(key).value_or(key);
    const std::shared_ptr<Unzip> unzip =
        Create(std::move(srcZipPath), dataFolder, FileHelper::GetFilePath(plainKey));
    // A key without a slash, such as "a.zip", unpacks straight into the data folder, where an
    // entry could land on the installed manifest. With "ui/a.zip" the entries land below "ui", so
    // neither protection is needed.
    unzip->m_intoDataFolder = plainKey.find('/') == std::string::npos;
    if (unzip->m_intoDataFolder) unzip->AddIgnoreEntry(ResManifest::kFileName);
    return unzip;
}

std::shared_ptr<Unzip> Unzip::Create(std::string srcZipPath, const std::string& parent,
                                     const std::string& folder) {
    std::shared_ptr<Unzip> unzip(new Unzip);
    unzip->m_srcZipPath = std::move(srcZipPath);
    // The empty last part leaves a separator at the end, which `Extract` relies on when it appends
    // an entry's name to this text.
    unzip->m_destPath = std::filesystem::path(parent) / folder / "";
    // Older content may have had a file where the folder now is.
    unzip->Attempt([&] { FileHelper::MakeWayFor(parent, folder, true); });
    return unzip;
}

void Unzip::CheckArchive(engine::Bytes archive, const std::string& name) {
    engine::ZipReader reader(std::move(archive), name);
    const bool isAtTop = name.find('/') == std::string::npos;
    std::array<uint8_t, 8192> buffer;
    for (const engine::ZipEntry& entry : reader.Entries()) {
        const std::optional<std::string> confined = ConfinedPath(entry.name);
        if (!confined) throw engine::ContentError(name, entry.name, kOutside);
        if (isAtTop && PathHelper::IsGamesOwn(*confined))
            throw engine::ContentError(name, entry.name, kGamesOwn);
        // The bytes are thrown away; reading them to the end is what brings out an entry that
        // cannot be unpacked.
        if (!entry.IsFolder()) reader.Open(entry).CopyTo([](engine::ByteView) {}, buffer);
    }
}

void Unzip::Start(std::string_view ignoreFileName, OnUnzipFinish finishCallback,
                  OnUnzipProgress progressCallback) {
    AddIgnoreEntry(ignoreFileName);
    m_onUnzipFinish = std::move(finishCallback);
    m_onUnzipProgress = std::move(progressCallback);
    // An archive opened beforehand, for example from memory, is kept. If opening fails, the worker
    // skips the extraction and still posts the finish event.
    if (!m_zipFile) Open();
    engine::ThreadPool::Shared().Post([job = shared_from_this()]() mutable {
        if (!job->m_error) job->ExtractAll();
        // The worker keeps no share, so that the callbacks are destroyed on the main thread.
        UnzipEvent::Post(std::move(job), UnzipEvent::UnzipFinish);
    });
}

bool Unzip::Open() {
    return Attempt([this] { m_zipFile.emplace(m_srcZipPath); });
}

bool Unzip::OpenWithStream(engine::Bytes stream) {
    return Attempt([&] { m_zipFile.emplace(std::move(stream), m_srcZipPath); });
}

void Unzip::AddIgnoreEntry(std::string_view fileName) {
    // Every name begins with the empty text.
    if (!fileName.empty()) m_ignoreFile.insert(FileHelper::WithSlashes(fileName));
}

void Unzip::Operate(const UnzipEvent& unzipEvent) {
    if (unzipEvent.m_eventType == UnzipEvent::UnzipProgress) {
        if (m_onUnzipProgress) m_onUnzipProgress(*this, unzipEvent.m_curCount, unzipEvent.m_totalCount);
    } else if (const OnUnzipFinish finish = m_onUnzipFinish) {
        Close();
        finish(*this, m_error);
    }
}

bool Unzip::UnzipNextEntry() {
    // The index moves on before the extraction, so after a failure the next call goes on with the
    // following entry.
    return HasNextEntry() &&
           Attempt([this] { Extract(m_zipFile->Entries()[static_cast<size_t>(m_nextEntry++)]); });
}

bool Unzip::UnzipEntry(const std::string& entryName) {
    const engine::ZipEntry* entry = m_zipFile ? m_zipFile->Find(entryName) : nullptr;
    return entry && Attempt([&] { Extract(*entry); });
}

bool Unzip::UnZipSync() {
    BeginUnzip();
    return UnzipNextEntry();
}

bool Unzip::Attempt(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        // A later failure replaces an earlier one, and a later success does not clear it.
        m_error = ::Error{.Description = failure.what()};
        return false;
    }
}

void Unzip::ExtractAll() {
    JobProgress progress;
    for (BeginUnzip(); HasNextEntry();) {
        // Counts from one and is posted before the entry is extracted: with three entries, 3 of 3
        // means that the last one is about to begin.
        const int count = m_nextEntry + 1;
        if (progress.Advance(count, EntryCount())) {
            UnzipEvent::Post(shared_from_this(), UnzipEvent::UnzipProgress, count, EntryCount());
        }
        if (!UnzipNextEntry()) return;
    }
}

void Unzip::Extract(const engine::ZipEntry& entry) {
    const auto ignores = [&](const std::string& file) { return TakesPlaceOf(entry.name, file); };
    // Tested before the path is confined, so an ignored entry is passed over even where its name
    // would otherwise be an error.
    if (std::ranges::any_of(m_ignoreFile, ignores)) return;
    const std::optional<std::string> name = ConfinedPath(entry.name);
    if (!name) throw engine::ContentError(m_srcZipPath, entry.name, kOutside);
    if (m_intoDataFolder && PathHelper::IsGamesOwn(*name)) return;

    // Many archives list no folders. Older content, or an entry before, may have had a file where one now is,
    // or a folder where a file now is.
    FileHelper::MakeWayFor(m_destPath, *name, entry.IsFolder());
    if (entry.IsFolder()) return;
    std::array<uint8_t, 8192> buffer;
    ExtractEntry(*m_zipFile, entry, m_destPath + *name, buffer);
}

// The event's share keeps the job alive until the main thread has dealt with it.
void UnzipEvent::Post(std::shared_ptr<Unzip> unzip, int eventType, int curCount, int totalCount) {
    auto event = std::make_shared<UnzipEvent>();
    event->m_unzip = std::move(unzip);
    event->m_eventType = eventType;
    event->m_curCount = curCount;
    event->m_totalCount = totalCount;
    Zol::Runloop::Add(std::move(event));
}

void UnzipEvent::Operate() {
    if (m_unzip) m_unzip->Operate(*this);
}
