#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/bytes.h"

namespace engine {

/// Throws `FileNotFoundError` or `IoError`, naming the file and the reason.
Bytes ReadFile(const std::string& path);

/// Replaces the file as `ReplacementFile` does.
void WriteFile(const std::string& path, ByteView bytes);

/// Whether a file name holds the mark of the program's scratch files, a "\" followed by what the file is for.
/// No file that the program puts in place may have it, and no manifest key or archive entry can give a file
/// one, since those take "\" for the end of a folder's name or refuse it.
bool IsScratchName(std::string_view path);

/// Removes a scratch file that no writer holds, as one that a killed writer left, and answers whether it did.
/// A writer at work holds its file with a lock, which keeps it also from another process, and renames or
/// removes it only while it holds it, as `ReplacementFile` does. Where the file system has no locks a writer
/// cannot be told from none, and nothing is removed.
bool RemoveIfAbandoned(const std::string& path);

/// Opens a scratch file to write it, and holds it as `RemoveIfAbandoned` expects. The lock is shared, so that
/// writers of one file may hold it side by side; it waits while a removal is at work. A file that was removed
/// before it was held is opened again: with `create` one that is missing is made, and without it the answer
/// is -1 with errno `ENOENT`. Where the file system has no locks the file is opened unheld, and only its name
/// is checked. Answers -1 with errno set when it cannot.
int OpenHeldScratch(const std::string& path, bool create);

/// What makes written data durable, so that a power cut keeps it: by default the file system's own syncs.
/// `Install` puts another in place: a test sees through it what is synced and when, a benchmark leaves
/// syncing out. Failures throw `IoError`. Workers call it side by side.
class DiskSync {
public:
    virtual ~DiskSync() = default;

    /// The bytes of the open file that `path` names.
    virtual void SyncData(int descriptor, const std::string& path);
    /// The names in the open folder that `path` names.
    virtual void SyncFolder(int descriptor, const std::string& path);

    /// Without one, the file system's own.
    static void Install(std::unique_ptr<DiskSync> sync);
};

/// Makes the bytes of the file durable, before a rename puts it in place.
void SyncFileData(const std::string& path);

/// Makes the missing folders of a path, as `std::filesystem::create_directories` does, and notes each new one
/// with `NoteFolderChanged`.
void MakeFolders(const std::string& folder);

/// Notes that a file or folder was put at `path` or removed from there, so that `SyncChangedFolders` makes
/// its folder durable. Any thread may call either.
void NoteFolderChanged(const std::string& path);

/// Makes durable every folder noted since the last call, each once: a file that lists other files, as the
/// installed manifest does, is put in place after it. Folders that are gone since, or are files now, are
/// passed over. It returns only once all that were noted before it are durable: one that another caller is
/// syncing meanwhile it syncs too.
void SyncChangedFolders();

/// A file that is written beside its destination and renamed when complete, so that the destination is always
/// whole. Missing folders are made. Without `Commit` the destination stays as it was. Failures throw
/// `IoError`.
///
/// `Commit` makes the bytes durable before the rename, so that a power cut leaves the old file or the new
/// one, and notes the folder (`NoteFolderChanged`), whose rename a power cut may still undo.
///
/// The scratch file has a name that no other file has, and a writer holds it while it lives: two writers of
/// one destination each have their own, and one that a writer which is gone left behind is taken over by the
/// next.
class ReplacementFile {
public:
    explicit ReplacementFile(std::string destination);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void Write(ByteView bytes);
    void Commit();

private:
    std::string m_destination;
    std::string m_scratch;
    int m_descriptor = -1;
    bool m_committed = false;
};

}  // namespace engine
