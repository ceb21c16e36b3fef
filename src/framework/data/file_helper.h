#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"

/// Files and folders, on the calling thread. Existence tests, reading and `CopyFile` also reach inside the
/// application package. A file is replaced only by a complete new one. Where a failure is not said to be
/// answered, it is thrown as `engine::IoError`.
class FileHelper {
public:
    class FileCoper;
    class FileCoperEvent;

    struct FileInfo {
        std::string Name;
        std::string FullName;
        int64_t Length = 0;
    };

    /// Whether the path leads inside the application package.
    static bool IsAndroidStreamingAssets(std::string_view path);
    static bool IsFileExist(const std::string& path);
    static bool IsFolderExits(const std::string& path);

    /// What follows the last ".", in lower case.
    static std::string GetSuffix(std::string_view name);
    /// What stands before, and behind, the last "/".
    static std::string GetFilePath(std::string_view path);
    static std::string GetFileName(std::string_view path);
    /// The path with each backslash turned into "/".
    static std::string WithSlashes(std::string_view path);

    /// Empty on failure.
    static engine::Bytes ReadFile(const std::string& path);
    /// False on failure.
    static bool WriteFile(engine::ByteView bytes, const std::string& path);
    static void WriteToFile(const std::string& path, std::string_view text);
    static void CopyFile(const std::string& source, const std::string& target);
    /// These two answer false, and change nothing, when the source is missing.
    static bool MoveFileSync(const std::string& source, const std::string& dest);
    static bool DeleteFileSync(const std::string& path);
    /// These two answer false for what is missing, and on failure.
    static bool DelFile(const std::string& path);
    static bool DelDir(const std::string& path);

    /// Makes missing parents too. False when the folder was there already.
    static bool CreateNewFolder(const std::string& path);
    static bool CreateNewFolder(const std::string& parent, const std::string& name);
    /// Makes room below `parent` for a file, or a folder, at the relative path `name`, where content may have
    /// had the other kind: a file that stands where one of its folders is to be goes, and so does a folder,
    /// with all that it holds, where the file is to be. Then makes its folders. Nothing outside `parent` is
    /// removed, also where a link on the way leads elsewhere: what would have to go there fails the call.
    static void MakeWayFor(const std::string& parent, std::string_view name, bool isFolder);
    /// Whether what `path` names, itself (a link is not followed), lies below `folder` once the links of the
    /// folders on its way are resolved.
    static bool LiesInside(const std::string& folder, const std::string& path);
    static bool CheckFolderInParent(const std::string& parent, const std::string& name);
    /// The files in and below the folder whose names fit a pattern with "*" and "?", sorted by path.
    static std::vector<FileInfo> GetAllFileNames(const std::string& path, const std::string& pattern);
    /// The names of the folder's own sub-folders, sorted.
    static std::vector<std::string> GetFolders(const std::string& path);
    static int64_t DirSize(const std::string& folder);
    /// Copies the folder's whole content into `target`, replacing files of the same name.
    static void CopyDir(const std::string& source, const std::string& target);
    static void CopyAll(const std::string& source, const std::string& target) { CopyDir(source, target); }
    /// Empties a folder; a name that is none is tried under the persistent folder. False when it is missing
    /// or belongs to what was installed.
    static bool ClearDirectory(const std::string& path);

    /// The xxHash32 of a file as 8 hexadecimal digits, and that of bytes as a decimal number.
    static std::string XXHash(const std::string& path);
    static std::string XXHash(engine::ByteView bytes);

    /// The codec of the script assembly. A plain image passes `FileDecode` unchanged, and anything else
    /// passes `FileEncode` unchanged. Given a path, `FileEncode` works in place.
    static engine::Bytes FileDecode(engine::ByteView source);
    static engine::Bytes FileEncode(engine::ByteView source);
    static void FileEncode(const std::string& path);
};
